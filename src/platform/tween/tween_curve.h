#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/tween/easing.h"

namespace toval {

// Once stops at the end of a pass; Loop starts the pass again; PingPong turns round at each end.
enum class TweenStyle { Once, Loop, PingPong };

// The names scene data uses for each style (see TweenCurve::fromJson).
inline constexpr std::array<std::pair<std::string_view, TweenStyle>, 3> kTweenStyleNames{{
    {"once", TweenStyle::Once},
    {"loop", TweenStyle::Loop},
    {"pingPong", TweenStyle::PingPong},
}};

// What a tween of a float (alpha) or a vec3 (position, scale, Euler degrees) does; Tween<T> plays it.
//
// JSON keys: "from" and "to" (a number for float, [x, y, z] for vec3; required), "duration" (seconds,
// > 0, default 1), "delay" (seconds, >= 0, default 0), "style" (default "once"), "easing" (default
// "linear"). Other keys are left to the caller, so a component can keep its own fields beside these;
// jsonKeys lists the ones read here for the caller's unknown-key check.
template <typename T>
struct TweenCurve {
    static constexpr std::array<std::string_view, 6> jsonKeys{"from", "to", "duration", "delay", "style", "easing"};

    struct LoadResult {
        std::optional<TweenCurve> curve;  // absent when the data is broken
        std::string error;                // "<where>: <key>: <problem>"

        bool ok() const { return curve.has_value(); }
    };

    T from{};
    T to{};
    float duration = 1;  // seconds for one pass from `from` to `to`
    float delay = 0;     // seconds waited before moving, once per start from the beginning
    TweenStyle style = TweenStyle::Once;
    Easing easing = Easing::Linear;

    // The value `progress` (0..1, clamped) of the way through a pass: exactly `from` at 0, `to` at 1.
    T sample(float progress) const;

    // `where` names the file and place the object came from, for messages.
    static LoadResult fromJson(const nlohmann::json& data, std::string_view where);
};

extern template struct TweenCurve<float>;
extern template struct TweenCurve<glm::vec3>;

}  // namespace toval
