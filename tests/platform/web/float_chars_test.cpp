// The browser build's floating-point text conversions (platform/web/compat/float_chars.h) give what the
// desktop's std::to_chars and std::from_chars give: the same text for a value, the same value, stop and
// error for a text.

#include "platform/web/compat/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "awkward_number_texts.h"

namespace {

// Gives the shortest text that reads back to the same value, as the standard library writes it.
// This is the yardstick for browserText().
template <typename T>
std::string desktopText(T value) {
    // The longest text of a double, such as -1.7976931348623157e+308, takes 24 characters, so 64
    // leave ample room.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc{});
    // to_chars writes no terminating zero, so the text is bounded by the returned end.
    return std::string(text, end);
}

// The same steps as desktopText() with the browser's writer, so that any difference in the text
// comes from the conversion.
template <typename T>
std::string browserText(T value) {
    char text[64];
    const auto [end, error] = toval::compat::shortest(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc{});
    return std::string(text, end);
}

// What reading a text yields, in a form that can be compared between two readers.
template <typename T>
struct Reading {
    // Characters used, counted from the start of the text.
    std::ptrdiff_t stop;
    std::errc error;
    T value;
    // Equal only if stop, error and value all agree. Comparing bits also tells -0 from 0, which ==
    // on the numbers would not.
    bool operator==(const Reading& other) const {
        // NaNs differ from themselves: their bits are compared.
        return stop == other.stop && error == other.error &&
               std::bit_cast<Bits>(value) == std::bit_cast<Bits>(other.value);
    }
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
};

// GoogleTest finds this operator through the argument's namespace and uses it to print both
// readings when a comparison fails.
template <typename T>
std::ostream& operator<<(std::ostream& out, const Reading<T>& reading) {
    // std::errc has no output operator of its own, so its number is printed.
    return out << "stop " << reading.stop << ", error " << static_cast<int>(reading.error) << ", value "
               << desktopText(reading.value);
}

// The value starts as a mark, so that a reading that leaves it alone shows.
template <typename T>
Reading<T> desktopReading(std::string_view text) {
    // -12.5 is exact in float and in double, so the mark is not blurred by rounding.
    T value = T(-12.5);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return {end - text.data(), error, value};
}

// Must start from the same mark as desktopReading(), or every text that both refuse would count as
// a difference.
template <typename T>
Reading<T> browserReading(std::string_view text) {
    T value = T(-12.5);
    const auto [end, error] = toval::compat::read(text.data(), text.data() + text.size(), value);
    return {end - text.data(), error, value};
}

template <typename T>
std::vector<T> awkwardValues() {
    using Limits = std::numeric_limits<T>;
    // Both types share this list, so some entries are rounded on the way in: 16777217 is 2^24 + 1,
    // which a float cannot hold, and 9007199254740993 is 2^53 + 1, which a double cannot.
    std::vector<T> values = {T(0),
                             -T(0),
                             T(1),
                             T(-1),
                             T(0.1),
                             T(0.2),
                             T(0.3),
                             T(1) / T(3),
                             T(2) / T(3),
                             T(100),
                             T(1e-4),
                             T(1e-5),
                             T(1.5e-5),
                             T(0.001),
                             T(123456),
                             T(1234567),
                             T(12345678),
                             T(1e7),
                             T(1e8),
                             T(1e9),
                             T(1e15),
                             T(1e16),
                             T(1e17),
                             T(1e21),
                             T(1e22),
                             T(1e23),
                             T(9.999999e22),
                             T(123456789012345680.0),
                             T(5e-5),
                             T(4.35),
                             T(0.15625),
                             T(1e30),
                             T(3.4028234e38),
                             T(16777216),
                             T(16777217),
                             T(9007199254740993.0),
                             T(0.5),
                             Limits::min(),
                             -Limits::min(),
                             Limits::denorm_min(),
                             -Limits::denorm_min(),
                             Limits::max(),
                             -Limits::max(),
                             Limits::lowest(),
                             Limits::epsilon(),
                             Limits::infinity(),
                             -Limits::infinity(),
                             Limits::quiet_NaN(),
                             -Limits::quiet_NaN()};
    // Every power of ten and its neighbours, where fixed and scientific texts trade places.
    for (int exponent = Limits::min_exponent10 - 1; exponent <= Limits::max_exponent10; ++exponent) {
        // For float the exponent runs from -38 to 38. It starts one below the smallest normal
        // power of ten, so subnormal numbers take part as well.
        const T power = std::pow(T(10), T(exponent));
        // At the upper end 123 times the power overflows to infinity, which is a value to be
        // written like the others.
        values.insert(values.end(), {power, std::nextafter(power, T(0)), std::nextafter(power, Limits::infinity()),
                                     T(1.5) * power, T(123) * power});
    }
    return values;
}

// Values of every bit pattern, and decimals of a few digits at every scale, as the game's data holds.
template <typename T>
std::vector<T> sweptValues() {
    using Bits = typename Reading<T>::Bits;
    // The fixed seed repeats the same bit patterns on every run. The distributions below may draw
    // other numbers with another standard library.
    std::mt19937_64 random(20270103);
    std::vector<T> values;
    // For float the cast keeps the lower 32 bits of each draw. NaNs, infinities and subnormals
    // turn up among the patterns.
    for (int i = 0; i < 100000; ++i) values.push_back(std::bit_cast<T>(static_cast<Bits>(random())));
    std::uniform_int_distribution<int> digits(0, 99999);
    std::uniform_int_distribution<int> scale(-12, 12);
    // Up to five digits scaled by 10^-12 to 10^12: 435 with a scale of -2 gives about 4.35.
    for (int i = 0; i < 100000; ++i) values.push_back(T(digits(random)) * std::pow(T(10), T(scale(random))));
    return values;
}

template <typename T>
class FloatChars : public ::testing::Test {};
using Floats = ::testing::Types<float, double>;
// Runs each test below once for float and once for double.
TYPED_TEST_SUITE(FloatChars, Floats);

TYPED_TEST(FloatChars, WriteTheDesktopsTextForAwkwardAndSweptValues) {
    for (const std::vector<TypeParam>& values : {awkwardValues<TypeParam>(), sweptValues<TypeParam>()}) {
        int differences = 0;
        for (const TypeParam value : values) {
            const std::string desktop = desktopText(value);
            const std::string browser = browserText(value);
            // The count rises only when the texts differ, and it goes on past 20 while the
            // printing stops, so a broad failure does not flood the output.
            if (browser != desktop && ++differences <= 20)
                ADD_FAILURE() << "desktop " << desktop << ", browser " << browser;
        }
        EXPECT_EQ(differences, 0) << "of " << values.size() << " values";
    }
}

// Compares the two readers with each other and not with the value that was written, because the
// text of a NaN does not carry all its bits and could not bring them back.
TYPED_TEST(FloatChars, ReadTheDesktopsTextsBackToTheSameValues) {
    for (const std::vector<TypeParam>& values : {awkwardValues<TypeParam>(), sweptValues<TypeParam>()}) {
        int differences = 0;
        for (const TypeParam value : values) {
            const std::string text = desktopText(value);
            if (browserReading<TypeParam>(text) != desktopReading<TypeParam>(text) && ++differences <= 20)
                ADD_FAILURE() << text << ": desktop " << desktopReading<TypeParam>(text) << ", browser "
                              << browserReading<TypeParam>(text);
        }
        EXPECT_EQ(differences, 0) << "of " << values.size() << " values";
    }
}

// Texts that are refused count too: both readers must stop at the same character, give the same
// error and treat the value alike.
TYPED_TEST(FloatChars, ReadAwkwardTextsAsTheDesktopDoes) {
    for (const std::string_view text : toval::test::kAwkwardNumberTexts)
        EXPECT_EQ(browserReading<TypeParam>(text), desktopReading<TypeParam>(text)) << '"' << text << '"';
}

TYPED_TEST(FloatChars, RefuseASpaceTooSmallAsTheDesktopDoes) {
    for (const TypeParam value : {TypeParam(0), TypeParam(0.1), -std::numeric_limits<TypeParam>::max(),
                                  std::numeric_limits<TypeParam>::quiet_NaN()}) {
        const std::string whole = desktopText(value);
        // No room, one character short, and an exact fit, which is enough as no terminating zero
        // is written. For 0.1 that is 0, 2 and 3; for 0, with its single character, the first two
        // are the same.
        for (std::size_t room : {std::size_t(0), whole.size() - 1, whole.size()}) {
            char desktop[64];
            char browser[64];
            const auto wanted = std::to_chars(desktop, desktop + room, value);
            const auto given = toval::compat::shortest(browser, browser + room, value);
            EXPECT_EQ(given.ec, wanted.ec) << whole << " in " << room;
            // Where the text does not fit, std::to_chars returns the end of the space it was
            // given, and the browser's writer has to do the same.
            EXPECT_EQ(given.ptr - browser, wanted.ptr - desktop) << whole << " in " << room;
            // After a failure the standard leaves the contents of the space open, so the
            // characters are compared only on success. That happens at the exact fit, where room
            // is the length of the whole text.
            if (wanted.ec == std::errc{}) {
                EXPECT_EQ(std::string_view(browser, room), std::string_view(desktop, room));
            }
        }
    }
}

}  // namespace
