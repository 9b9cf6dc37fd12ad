/*
 * Copies the parent's name at start; without a parent or label nothing changes.
 */
#include "navigation/menus/levelNoTextScript.h"

namespace toval {

void levelNoTextScript::start() {
    GameObject* parent = gameObject().parent();
    auto* label = gameObject().get<Label>();
    if (parent && label) label->text = parent->name();
}

}  // namespace toval
