#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace toval {

enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

// The names scene data uses for each easing (see TweenCurve::fromJson).
inline constexpr std::array<std::pair<std::string_view, Easing>, 6> kEasingNames{{
    {"linear", Easing::Linear},
    {"easeIn", Easing::EaseIn},
    {"easeOut", Easing::EaseOut},
    {"easeInOut", Easing::EaseInOut},
    {"bounceIn", Easing::BounceIn},
    {"bounceOut", Easing::BounceOut},
}};

// Maps the linear progress `t` of one pass (0..1, clamped) to the eased progress; 0 maps to 0 and 1 to 1.
float applyEasing(Easing easing, float t);

}  // namespace toval
