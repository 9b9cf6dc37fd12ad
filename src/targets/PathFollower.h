#pragma once
// What the bird, kite and parachute followers share: the speed they step along their path at, by the same
// name in each.

#include "targets/path_stepper.h"

namespace toval {

class PathFollower : public PathStepper {
public:
    float flyingSpeed = 0.0f;

    template <typename T>
    static void describeFollower(ClassBuilder<T>& c) {
        c.field("flyingSpeed", &PathFollower::flyingSpeed).field("rotFraction", &PathFollower::rotFraction);
    }
};

}  // namespace toval
