#pragma once
// The floating-point conversions of C++17's <charconv> made from the C library's, for a C++ library that
// converts whole numbers only (compat/charconv puts them in std): the shortest text that reads back as the
// same value (fixed or scientific, whichever is shorter, fixed on a tie), and a reading that takes what
// std::from_chars takes (no leading space or '+', no hexadecimal). A desktop test holds them to its own
// std::to_chars and std::from_chars.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace toval::compat {

template <typename T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        constexpr int kMostDigits = std::is_same_v<T, float> ? 9 : 17;
        char scientific[64];
        int digits = 1;
        for (; digits < kMostDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
            if (readBack<T>(scientific) == value) break;
        }
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        char fixed[400];
        std::snprintf(fixed, sizeof fixed, "%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0,
                      double(value));
        text = std::strlen(scientific) < std::strlen(fixed) ? scientific : fixed;
    }
    if (text.size() > std::size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

template <typename T>
std::from_chars_result read(const char* first, const char* last, T& value) {
    const char* start = first != last && *first == '-' ? first + 1 : first;
    if (start == last || !(std::isdigit(static_cast<unsigned char>(*start)) || *start == '.' || *start == 'i' ||
                           *start == 'I' || *start == 'n' || *start == 'N'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // "0x1p3" is the number 0 followed by "x1p3" to std::from_chars.
    if (start + 1 < last && start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) text.resize(start + 1 - first);
    char* end = nullptr;
    errno = 0;
    const T read = std::is_same_v<T, float> ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // The C library calls a value too small for full precision out of range too; std::from_chars only one
    // that became zero or infinity.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {stop, std::errc::result_out_of_range};
    // A NaN's payload ("nan(123)") is not kept; its sign is the text's (some C libraries drop it).
    value = std::isnan(read) ? std::copysign(std::numeric_limits<T>::quiet_NaN(), T(start == first ? 1 : -1)) : read;
    return {stop, std::errc{}};
}

}  // namespace toval::compat
