/*
 * Feeds the pointer to the base swipe gesture each frame and rewrites the coin text from the
 * stored balance, so a purchase shows without any notice from the buy button. The buttons arrive
 * separately through onClick.
 */
#include "shop/OrbitRotation.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_system.h"

namespace toval {

void OrbitRotation::describe(ClassBuilder<OrbitRotation>& c) {
    describeSwipe(c);
    c.field("coinsTxt", &OrbitRotation::coinsTxt).op("onClick", &OrbitRotation::onClick);
}

TOVAL_SCRIPT(OrbitRotation);

void OrbitRotation::everyFrame() {
    if (coinsTxt) coinsTxt->text = "available Coins : " + std::to_string(prefs().getInt(keys::kCoins));
    if (input().pointerDown()) press();
    if (input().pointerUp()) release();
    settle();
}

void OrbitRotation::onClick() {
    const UiSystem* ui = uiOf(engine());
    // One handler serves both buttons, telling them apart by object name; without a UI or a
    // pressed control it does nothing.
    const SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
    if (!pressed) return;
    if (pressed->name() == "Home")
        loadScene(scenes::kMainPage);
    else if (pressed->name() == "Next")
        loadScene(scenes::kModePage);
}

}  // namespace toval
