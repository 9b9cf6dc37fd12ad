/*
 * Matches the touched object's exact name, so renaming that object in the scene would leave the
 * part in place; a null other is ignored.
 */
#include "targets/_FallingPartScript.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(_FallingPartScript);

void _FallingPartScript::contactBegan(const Collision& collision) {
    const SceneObject* other = collision.other.get();
    if (other && other->name() == "polySurface58") destroy(&sceneObject());
}

}  // namespace toval
