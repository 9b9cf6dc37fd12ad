/*
 * Evaluates a tween curve at a point of its pass and builds curves from JSON, for float and
 * glm::vec3 values. The read helpers throw a LoadError at the first bad value, and fromJson
 * catches it and turns it into one message. A caller therefore gets either a complete curve or an
 * error, not a half-filled curve.
 */
#include "platform/tween/tween_curve.h"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace toval {

namespace {

using nlohmann::json;

// Stays inside this file. An empty `key` means the problem concerns the object as a whole, and the
// message then leaves the key out.
struct LoadError {
    std::string key;
    std::string problem;
};

float readNumber(const json& value, std::string_view key) {
    if (!value.is_number()) throw LoadError{std::string(key), "must be a number"};
    double number = value.get<double>();
    // The negated comparison also refuses NaN, which fails every comparison. A double such as 1e39
    // has no finite float and stops here before the cast.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) throw LoadError{std::string(key), "is too large"};
    return static_cast<float>(number);
}

void readValue(const json& value, std::string_view key, float& out) {
    out = readNumber(value, key);
}

void readValue(const json& value, std::string_view key, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) throw LoadError{std::string(key), "must be an array of 3 numbers"};
    // An error names the element, so a bad second number in "from" is reported under "from[1]".
    for (int i = 0; i < 3; ++i) out[i] = readNumber(value[i], fmt::format("{}[{}]", key, i));
}

// Names must match exactly, case included. A value that is not a string ends in the same error,
// which lists the accepted names in table order.
template <typename Enum, size_t N>
Enum readName(const json& value, std::string_view key, const std::array<std::pair<std::string_view, Enum>, N>& names) {
    if (value.is_string()) {
        for (const auto& [name, known] : names) {
            if (name == value.get_ref<const std::string&>()) return known;
        }
    }
    std::string list;
    for (const auto& [name, known] : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", name);
    throw LoadError{std::string(key), fmt::format("must be one of {}", list)};
}

}  // namespace

template <typename T>
T TweenCurve<T>::sample(float progress) const {
    float eased = applyEasing(easing, progress);
    // With `from` 2, `to` 6 and eased 0.25 this gives 1.5 + 1.5 = 3. At eased 0 or 1 one weight is
    // zero, so the ends carry no rounding error.
    return from * (1 - eased) + to * eased;
}

template <typename T>
typename TweenCurve<T>::LoadResult TweenCurve<T>::fromJson(const nlohmann::json& data, std::string_view where) {
    try {
        if (!data.is_object()) throw LoadError{"", "must be an object"};
        auto require = [&](std::string_view key) -> const json& {
            auto it = data.find(key);
            if (it == data.end()) throw LoadError{"", fmt::format("missing \"{}\"", key)};
            return *it;
        };
        auto find = [&](std::string_view key) -> const json* {
            auto it = data.find(key);
            return it == data.end() ? nullptr : &*it;
        };
        TweenCurve curve;
        readValue(require("from"), "from", curve.from);
        readValue(require("to"), "to", curve.to);
        if (const json* duration = find("duration")) {
            curve.duration = readNumber(*duration, "duration");
            // Tested after narrowing to float, so a positive number too small for a float, such as
            // 1e-60, is refused as 0.
            if (curve.duration <= 0) throw LoadError{"duration", "must be more than 0 seconds"};
        }
        if (const json* delay = find("delay")) {
            curve.delay = readNumber(*delay, "delay");
            if (curve.delay < 0) throw LoadError{"delay", "must not be negative"};
        }
        if (const json* style = find("style")) {
            curve.style = readName(*style, "style", kTweenStyleNames);
        }
        if (const json* easing = find("easing")) {
            curve.easing = readName(*easing, "easing", kEasingNames);
        }
        return {std::move(curve), {}};
    } catch (const LoadError& error) {
        std::string message = error.key.empty() ? fmt::format("{}: {}", where, error.problem)
                                                : fmt::format("{}: {}: {}", where, error.key, error.problem);
        return {std::nullopt, std::move(message)};
    }
}

// The header declares these two instantiations extern, so they must be defined here. Another value
// type needs its own readValue overload and a line here.
template struct TweenCurve<float>;
template struct TweenCurve<glm::vec3>;

}  // namespace toval
