#include "platform/time/time.h"

namespace toval {

namespace {
// A step shorter than this would stall the frame in physics steps.
constexpr float kMinFixedDeltaTime = 0.0005f;
}  // namespace

void Time::setFixedDeltaTime(float seconds) {
    fixedDeltaTime_ = seconds < kMinFixedDeltaTime ? kMinFixedDeltaTime : seconds;
}

void Time::beginFrame(float realSeconds) {
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    runTime_ += realSeconds;
}

}  // namespace toval
