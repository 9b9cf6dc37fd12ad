#include "navigation/menus/levelNoTextScript.h"

namespace toval {

void levelNoTextScript::firstFrame() {
    SceneObject* parent = sceneObject().parent();
    auto* label = sceneObject().get<Label>();
    if (parent && label) label->text = parent->name();
}

}  // namespace toval
