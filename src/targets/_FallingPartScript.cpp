#include "targets/_FallingPartScript.h"

namespace toval {

void _FallingPartScript::contactBegan(const Collision& collision) {
    const SceneObject* other = collision.other.get();
    if (other && other->name() == "polySurface58") destroy(&sceneObject());
}

}  // namespace toval
