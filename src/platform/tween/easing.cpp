/*
 * Turns linear progress into eased progress with sine curves or parabolic bounces, settling the
 * ends first so that the formulas see only values strictly between 0 and 1.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace toval {

namespace {

// Four parabolic hops, each lower than the one before, landing on 1.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

}  // namespace

float applyEasing(Easing easing, float t) {
    // Negated so that NaN gives 0 as well.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    constexpr float halfPi = glm::half_pi<float>();
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::EaseIn:
            return 1 - std::cos(t * halfPi);
        case Easing::EaseOut:
            return std::sin(t * halfPi);
        case Easing::EaseInOut:
            return 0.5f - 0.5f * std::cos(t * glm::pi<float>());
        case Easing::BounceIn:
            // The bounce played backwards and upside down: t = 0.25 gives 1 - bounceOut(0.75),
            // about 0.027.
            return 1 - bounceOut(1 - t);
        case Easing::BounceOut:
            return bounceOut(t);
    }
    return t;
}

}  // namespace toval
