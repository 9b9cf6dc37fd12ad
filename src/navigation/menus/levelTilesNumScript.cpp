/*
 * Labels a level tile once with its parent's name minus the first character, which is taken to be
 * the mode letter.
 */
#include "navigation/menus/levelTilesNumScript.h"

#include "platform/object/class_registry.h"

namespace toval {

void levelTilesNumScript::firstFrame() {
    SceneObject* parent = sceneObject().parent();
    auto* label = sceneObject().get<Label>();
    // An empty name is skipped because substr(1) would throw on it.
    if (parent && label && !parent->name().empty()) label->text = parent->name().substr(1);
}

TOVAL_SCRIPT(levelTilesNumScript);

}  // namespace toval
