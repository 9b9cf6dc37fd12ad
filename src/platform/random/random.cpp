/*
 * Maps raw 64-bit engine draws onto integer and float ranges, using one draw per call except for
 * an empty integer range, which uses none.
 */
#include "platform/random/random.h"

namespace toval {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Subtracts in 64 bits because max - min can exceed the range of int.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(engine_() % span));
}

float Random::range(float min, float max) {
    const double unit = double(engine_() >> 11) / double((uint64_t(1) << 53) - 1);
    return float(double(min) + (double(max) - double(min)) * unit);
}

}  // namespace toval
