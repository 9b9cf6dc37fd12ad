#include "shop/OrbitRotation.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"
#include "shop/ring_swipe.h"
#include "shop/shop_items.h"

namespace toval {

void OrbitRotation::describe(ClassBuilder<OrbitRotation>& c) {
    c.field("coinsTxt", &OrbitRotation::coinsTxt).op("onClick", &OrbitRotation::onClick);
}

TOVAL_SCRIPT(OrbitRotation);

void OrbitRotation::firstFrame() {
    _rot = sceneObject().rotation();
}

void OrbitRotation::everyFrame() {
    if (coinsTxt) coinsTxt->text = "available Coins : " + std::to_string(prefs().getInt(keys::kCoins));
    if (input().pointerDown()) press();
    if (input().pointerUp()) release();
    shop::settleTowards(sceneObject(), _rot, time().frameTime());
}

void OrbitRotation::onClick() {
    const UiSystem* ui = uiOf(engine());
    const SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
    if (!pressed) return;
    if (pressed->name() == "Home")
        loadScene(scenes::kMainPage);
    else if (pressed->name() == "Next")
        loadScene(scenes::kModePage);
}

void OrbitRotation::press() {
    firstPressPos = input().pointerPosition();
    const std::optional<ColliderHit> hit = shop::castFromMainCamera(engine(), firstPressPos, shop::kPressReach);
    if (hit && hit->object().name() == kHomeObject) {
        log("left");
        loadScene(scenes::kCarouselMenu);
    }
}

void OrbitRotation::release() {
    secondPressPos = input().pointerPosition();
    currentSwipe = shop::swipeDirection(firstPressPos, secondPressPos);
    const shop::Swipe swipe = shop::classifySwipe(currentSwipe);
    if (swipe == shop::Swipe::none) return;
    log(shop::swipeLogLine(swipe));
    if (swipe == shop::Swipe::left) _rot = shop::turnedBy(sceneObject(), kStep);
    if (swipe == shop::Swipe::right) _rot = shop::turnedBy(sceneObject(), -kStep);
}

}  // namespace toval
