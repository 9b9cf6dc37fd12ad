/*
 * Draws one random speed between 0.4 and 1 on the first frame and keeps it; without an Animator
 * nothing happens.
 */
#include "targets/_SkullDipScript.h"

#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"
#include "platform/random/random.h"

namespace toval {

TOVAL_SCRIPT(_SkullDipScript);

void _SkullDipScript::firstFrame() {
    if (auto* animator = sceneObject().get<Animator>()) animator->setSpeed(random().range(kSlowest, kFastest));
}

}  // namespace toval
