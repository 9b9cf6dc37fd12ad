/*
 * Turns a click into a scene change, using the object's own name as the scene name. One script
 * thus serves every such button, provided each object is named exactly like its scene.
 */
#include "navigation/menus/LevelLoadButtonClick.h"

#include "platform/object/class_registry.h"

namespace toval {

void LevelLoadButtonClick::describe(ClassBuilder<LevelLoadButtonClick>& c) {
    c.op("onLevelButtonClick", &LevelLoadButtonClick::onLevelButtonClick);
}

TOVAL_SCRIPT(LevelLoadButtonClick);

void LevelLoadButtonClick::onLevelButtonClick() {
    loadScene(sceneObject().name());
}

}  // namespace toval
