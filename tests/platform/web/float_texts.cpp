// Prints what <charconv>'s floating-point conversions make of awkward texts and of a seeded sweep of values
// and short decimals, a line each. Built for the desktop and by the web preset (the stand-ins on the
// browser's C library, run under node); tests/web/numbers.test.mjs compares the two line by line.

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

#include "awkward_number_texts.h"

namespace {

template <typename T>
std::uint64_t bitsOf(T value) {
    if constexpr (sizeof(T) == 4)
        return std::bit_cast<std::uint32_t>(value);
    else
        return std::bit_cast<std::uint64_t>(value);
}

// By name: the C libraries number errno's values differently.
const char* errorName(std::errc error) {
    if (error == std::errc{}) return "none";
    if (error == std::errc::invalid_argument) return "invalid_argument";
    if (error == std::errc::result_out_of_range) return "result_out_of_range";
    if (error == std::errc::value_too_large) return "value_too_large";
    return "another";
}

const char* typeName(float) {
    return "float";
}
const char* typeName(double) {
    return "double";
}

// The value's text, and what reading that text back gives.
template <typename T>
void write(T value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::printf("to_chars %s %016" PRIx64 " %s \"%.*s\"\n", typeName(value), bitsOf(value), errorName(error),
                static_cast<int>(end - text), text);
}

template <typename T>
T read(std::string_view text) {
    T value = T(-12.5);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    std::printf("from_chars %s \"%.*s\" stop %d error %s %016" PRIx64 "\n", typeName(value),
                static_cast<int>(text.size()), text.data(), static_cast<int>(end - text.data()), errorName(error),
                bitsOf(value));
    return value;
}

template <typename T>
void sweep() {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    for (const std::string_view text : toval::test::kAwkwardNumberTexts) read<T>(text);
    // The Mersenne twister's numbers are the same in every C++ library; its distributions are not.
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 20000; ++i) {
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        write(value);
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        read<T>(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t drawn = random();
        const std::string text = std::to_string(drawn % 100000) + "e" + std::to_string(int(drawn >> 32 & 63) - 40);
        write(read<T>(text));
    }
}

}  // namespace

int main() {
    sweep<float>();
    sweep<double>();
    return 0;
}
