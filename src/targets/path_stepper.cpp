/*
 * Converts frame time into progress along a path and reports each restart to the caller.
 */
#include "targets/path_stepper.h"

#include "platform/time/time.h"
#include "platform/tween/tween_components.h"

namespace toval {

float PathStepper::tunedFrames() const {
    return time().frameTime() * kTunedFramesPerSecond;
}

bool PathStepper::stepAlongPath(SceneObject& mover, const SceneObject& holder, float speed) {
    // At speed 0.01 a 1/30 s frame is 2 tuned frames: 0.5 becomes 0.52, while 0.99 reaches 1.01,
    // so the fraction restarts at 0 and the call returns true.
    const float next = fraction + speed * tunedFrames();
    const bool wrapped = next >= 1.0f;
    fraction = wrapped ? 0.0f : next;
    if (!isHitByArrow)
        if (const PathComponent* path = holder.get<PathComponent>()) putOnPath(mover, *path, fraction);
    return wrapped;
}

}  // namespace toval
