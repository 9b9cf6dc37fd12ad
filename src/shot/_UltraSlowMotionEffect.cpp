/*
 * Switches the clock between two time scales on key presses, each key taking effect only at one
 * exact scale.
 */
#include "shot/_UltraSlowMotionEffect.h"

#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/time/time.h"

namespace toval {

namespace {
// The physics step at normal speed; slowing the game shortens it in proportion.
constexpr float kBaseStep = 0.02f;
}  // namespace

void _UltraSlowMotionEffect::describe(ClassBuilder<_UltraSlowMotionEffect>& c) {
    c.field("SlowMo", &_UltraSlowMotionEffect::SlowMo, 0.0f, Time::kMostTimeScale)
        .field("Realtime", &_UltraSlowMotionEffect::Realtime, 0.0f, Time::kMostTimeScale);
}

TOVAL_SCRIPT(_UltraSlowMotionEffect);

void _UltraSlowMotionEffect::everyFrame() {
    Time& clock = time();
    if (input().keyDown("w") && clock.timeScale() == 1.0f) clock.setTimeScale(SlowMo);
    // At another scale, such as the 0.5 of the arrow's slow motion while SlowMo is 0.3, the key
    // does nothing.
    if (input().keyDown("s") && clock.timeScale() == SlowMo) {
        clock.setTimeScale(Realtime);
        // With Realtime at 1.0 this sets the step to 1.0 * 0.02 = 0.02.
        clock.setPhysicsStepTime(clock.timeScale() * kBaseStep);
    }
}

}  // namespace toval
