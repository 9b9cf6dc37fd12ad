#include "platform/time/time.h"

namespace toval {

namespace {
// A step shorter than this would stall the frame in physics steps.
constexpr float kLeastPhysicsStepTime = 0.0005f;
}  // namespace

void Time::setPhysicsStepTime(float seconds) {
    physicsStepTime_ = seconds < kLeastPhysicsStepTime ? kLeastPhysicsStepTime : seconds;
}

void Time::beginFrame(float realSeconds) {
    realFrameTime_ = realSeconds;
    frameTime_ = realSeconds * timeScale_;
    time_ += frameTime_;
    runTime_ += realSeconds;
}

}  // namespace toval
