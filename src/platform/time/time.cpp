#include "platform/time/time.h"

#include <algorithm>

namespace toval {

namespace {
// A step shorter than this would stall the frame in physics steps.
constexpr float kLeastPhysicsStepTime = 0.0005f;
}  // namespace

void Time::setPhysicsStepTime(float seconds) {
    physicsStepTime_ = seconds < kLeastPhysicsStepTime ? kLeastPhysicsStepTime : seconds;
}

void Time::setTimeScale(float scale) {
    timeScale_ = scale > 0.0f ? std::min(scale, kMostTimeScale) : 0.0f;
}

void Time::beginFrame(double realSeconds) {
    const double gameSeconds = realSeconds * timeScale_;
    realFrameTime_ = float(realSeconds);
    frameTime_ = float(gameSeconds);
    time_ += gameSeconds;
    runTime_ += realSeconds;
}

}  // namespace toval
