#include "navigation/menus/LevelNoTextScript1.h"

namespace toval {

void LevelNoTextScript1::firstFrame() {
    const std::string scene = activeSceneName();
    if (auto* label = sceneObject().get<Label>(); label && !scene.empty()) label->text = scene.substr(1);
}

}  // namespace toval
