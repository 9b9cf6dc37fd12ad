/*
 * Answers the reset page's question. Both buttons share one click operation, which asks the UI
 * system for the pressed control and branches on that object's name, so renaming a button in the
 * scene cuts it off from its action.
 */
#include "navigation/lifecycle/ResetScript.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_system.h"

namespace toval {

void ResetScript::describe(ClassBuilder<ResetScript>& c) {
    c.op("onClick", &ResetScript::onClick);
}

TOVAL_SCRIPT(ResetScript);

void ResetScript::onClick() {
    const UiSystem* ui = uiOf(engine());
    const SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
    if (!pressed) return;
    if (pressed->name() == "YesBtn") {
        // The wipe comes before the scene change, so the main page starts from an already cleared
        // store.
        prefs().deleteAll();
        loadScene(scenes::kMainPage);
    } else if (pressed->name() == "NoBtn") {
        loadScene(scenes::kModePage);
    }
}

}  // namespace toval
