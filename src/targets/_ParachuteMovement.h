#pragma once
// A parachute drifting along its own path. Its hit is handled by PerachuteHit on a child, which does not
// tell this follower: the parachute keeps moving while it shrinks away.

#include "targets/PathFollower.h"

namespace toval {

class _ParachuteMovement : public PathFollower {
public:
    static void describe(ClassBuilder<_ParachuteMovement>& c) { describeFollower(c); }
    void everyFrame() override { stepAlongPath(sceneObject(), sceneObject(), flyingSpeed); }
};

}  // namespace toval
