/*
 * Advances a mover along a path by a fixed fraction per call and reports when it starts over.
 */
#include "targets/PathFollower.h"

#include "platform/tween/tween_components.h"

namespace toval {

float nextFraction(float fraction, float speed) {
    const float next = fraction + speed;
    // The excess is dropped: 0.95 + 0.1 gives 0, not 0.05.
    return next >= 1.0f ? 0.0f : next;
}

void placeOnPath(SceneObject& mover, const SceneObject& holder, float fraction) {
    if (const PathComponent* path = holder.get<PathComponent>()) putOnPath(mover, *path, fraction);
}

bool PathFollower::stepAlongPath(SceneObject& mover, const SceneObject& holder) {
    // Must be worked out before fraction is overwritten.
    const bool wrapped = fraction + flyingSpeed >= 1.0f;
    fraction = nextFraction(fraction, flyingSpeed);
    // After a hit the fraction still advances, but the mover is no longer placed.
    if (!isHitByArrow) placeOnPath(mover, holder, fraction);
    return wrapped;
}

}  // namespace toval
