#include "targets/ParticleAutoDeleteScript.h"

namespace toval {

void ParticleAutoDeleteScript::everyFrame() {
    if (ps && !ps->isAlive()) destroy(&sceneObject());
}

}  // namespace toval
