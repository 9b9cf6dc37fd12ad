/*
 * Writes the active scene's name without its first character into the label once, so a scene "T12"
 * shows "12".
 */
#include "navigation/menus/LevelNoTextScript1.h"

#include "platform/object/class_registry.h"

namespace toval {

void LevelNoTextScript1::firstFrame() {
    const std::string scene = activeSceneName();
    // The empty check matters because substr(1) throws on an empty string.
    if (auto* label = sceneObject().get<Label>(); label && !scene.empty()) label->text = scene.substr(1);
}

TOVAL_SCRIPT(LevelNoTextScript1);

}  // namespace toval
