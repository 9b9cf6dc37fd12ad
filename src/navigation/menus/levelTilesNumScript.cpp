/*
 * Drops the first character of the parent's name; an empty name would make substr(1) throw.
 */
#include "navigation/menus/levelTilesNumScript.h"

namespace toval {

void levelTilesNumScript::start() {
    GameObject* parent = gameObject().parent();
    auto* label = gameObject().get<Label>();
    if (parent && label && !parent->name().empty()) label->text = parent->name().substr(1);
}

}  // namespace toval
