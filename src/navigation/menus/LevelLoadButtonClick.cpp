#include "navigation/menus/LevelLoadButtonClick.h"

namespace toval {

void LevelLoadButtonClick::describe(ClassBuilder<LevelLoadButtonClick>& c) {
    c.op("onLevelButtonClick", &LevelLoadButtonClick::onLevelButtonClick);
}

void LevelLoadButtonClick::onLevelButtonClick() { loadScene(sceneObject().name()); }

}  // namespace toval
