#pragma once
// A skull travelling along its own path; an arrow not yet spent removes it at once.

#include "targets/path_stepper.h"

namespace toval {

class _SkullMovement final : public PathStepper {
public:
    float movingSpeed = 0.0f;

    static void describe(ClassBuilder<_SkullMovement>& c) {
        c.field("movingSpeed", &_SkullMovement::movingSpeed).field("rotFraction", &_SkullMovement::rotFraction);
    }
    void everyFrame() override { stepAlongPath(sceneObject(), sceneObject(), movingSpeed); }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
