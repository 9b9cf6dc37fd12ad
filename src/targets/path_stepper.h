#pragma once
// What every script that travels along a path declares alike and its step: the fraction advances by the
// script's speed each frame and jumps back to 0 (the path's start, not the remainder) once it reaches 1.
// Once an arrow has hit the traveller the fraction still advances, but nothing is placed.

#include "platform/object/script.h"

namespace toval {

class PathStepper : public Script {
public:
    float rotFraction = 0.0f;
    float fraction = 0.0f;
    float count = 0.0f;
    Vec3 prevPos{0.0f};
    Vec3 moveDirection{0.0f};
    bool isHitByArrow = false;

    void firstFrame() override { isHitByArrow = false; }

protected:
    // Advances the fraction by `speed` and places `mover` on the path that `holder` carries (nothing when it
    // carries none); true when the fraction wrapped to the start on this step.
    bool stepAlongPath(SceneObject& mover, const SceneObject& holder, float speed);
};

}  // namespace toval
