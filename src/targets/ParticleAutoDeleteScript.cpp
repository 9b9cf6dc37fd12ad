#include "targets/ParticleAutoDeleteScript.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(ParticleAutoDeleteScript);

void ParticleAutoDeleteScript::everyFrame() {
    if (ps && !ps->isAlive()) destroy(&sceneObject());
}

}  // namespace toval
