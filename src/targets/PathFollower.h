#pragma once
// What the bird, kite and parachute followers share: the fields they declare alike and the step along a
// path. The fraction advances by `flyingSpeed` each frame and jumps back to 0 (the path's start, not the
// remainder) once it reaches 1.

#include "platform/object/script.h"

namespace toval {

// The fraction after one step of `speed` along a path.
float nextFraction(float fraction, float speed);
// Places `mover` on the path that `holder` carries, at `fraction`; nothing when `holder` carries none.
void placeOnPath(SceneObject& mover, const SceneObject& holder, float fraction);

class PathFollower : public Script {
public:
    float flyingSpeed = 0.0f;
    float rotFraction = 0.0f;
    float fraction = 0.0f;
    float count = 0.0f;
    Vec3 prevPos{0.0f};
    Vec3 moveDirection{0.0f};
    bool isHitByArrow = false;

    template <typename T>
    static void describeFollower(ClassBuilder<T>& c) {
        c.field("flyingSpeed", &PathFollower::flyingSpeed).field("rotFraction", &PathFollower::rotFraction);
    }
    void firstFrame() override { isHitByArrow = false; }

protected:
    // Advances the fraction; true when it wrapped to the start on this step.
    bool stepAlongPath(SceneObject& mover, const SceneObject& holder);
};

}  // namespace toval
