/*
 * Writes numbers into a stack buffer, handling the sign or zero apart.
 */
#include "platform/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace toval {

std::string twoDigits(double value) {
    const long long whole = std::llround(value);
    char text[32];
    // The width would count the minus sign: -3 would come out as "-3", not "-03".
    std::snprintf(text, sizeof text, whole < 0 ? "-%02lld" : "%02lld", whole < 0 ? -whole : whole);
    return text;
}

std::string plainNumber(float value) {
    if (value == 0.0f) return "0";  // also for -0
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(text, result.ptr);
}

}  // namespace toval
