#pragma once
// What every script that travels along a path declares alike and its step: the fraction advances by the
// script's speed for each 1/60 s of game time (the levels are tuned at 60 frames a second, one step a
// frame) and jumps back to 0 (the path's start, not the remainder) once it reaches 1. Once an arrow has hit
// the traveller the fraction still advances, but nothing is placed.

#include "platform/object/script.h"

namespace toval {

class PathStepper : public Script {
public:
    // The frame rate the speeds and the bird's heading samples are given at.
    static constexpr float kTunedFramesPerSecond = 60.0f;

    float rotFraction = 0.0f;
    float fraction = 0.0f;
    float count = 0.0f;
    Vec3 prevPos{0.0f};
    Vec3 moveDirection{0.0f};
    bool isHitByArrow = false;

    void firstFrame() override { isHitByArrow = false; }

protected:
    // This frame's length in frames of the tuned rate.
    float tunedFrames() const;
    // Advances the fraction by `speed` for each tuned frame of this frame and places `mover` on the path that `holder`
    // carries (nothing when it carries none); true when the fraction wrapped to the start on this step.
    bool stepAlongPath(SceneObject& mover, const SceneObject& holder, float speed);
};

}  // namespace toval
