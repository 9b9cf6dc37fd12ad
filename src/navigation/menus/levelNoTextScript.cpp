/*
 * Copies the parent object's full name into this object's label once, at the first frame; without
 * a parent or a label it does nothing.
 */
#include "navigation/menus/levelNoTextScript.h"

#include "platform/object/class_registry.h"

namespace toval {

void levelNoTextScript::firstFrame() {
    SceneObject* parent = sceneObject().parent();
    auto* label = sceneObject().get<Label>();
    if (parent && label) label->text = parent->name();
}

TOVAL_SCRIPT(levelNoTextScript);

}  // namespace toval
