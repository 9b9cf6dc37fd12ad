/*
 * Serves both buttons with one handler, which asks the UI system for the pressed control and
 * chooses by its object name; without a UI system or a pressed control it does nothing.
 */
#include "navigation/lifecycle/ExitSceneScript.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/ui/ui_system.h"

namespace toval {

void ExitSceneScript::describe(ClassBuilder<ExitSceneScript>& c) {
    c.op("onClick", &ExitSceneScript::onClick);
}

TOVAL_SCRIPT(ExitSceneScript);

void ExitSceneScript::onClick() {
    const UiSystem* ui = uiOf(engine());
    const SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
    if (!pressed) return;
    if (pressed->name() == "YesBtn")
        engine().quit();
    else if (pressed->name() == "NoBtn")
        loadScene(scenes::kMainPage);
}

}  // namespace toval
