/*
 * Destroys its object once the effect stops showing; an object without an effect stays.
 */
#include "targets/ParticleAutoDeleteScript.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(ParticleAutoDeleteScript);

void ParticleAutoDeleteScript::everyFrame() {
    if (ps && !ps->isShowing()) destroy(&sceneObject());
}

}  // namespace toval
