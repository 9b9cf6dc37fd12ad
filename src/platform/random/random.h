#pragma once
// The one seeded source of every random draw, so that a run with the same seed repeats exactly.

#include <cstdint>
#include <random>

namespace toval {

class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    // A whole number in [min, max); min when the range is empty.
    int range(int min, int max);
    // A decimal in [min, max].
    float range(float min, float max);
    // A decimal in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    // Our own mapping from raw bits, so draws do not depend on the standard library's distributions.
    std::mt19937_64 engine_;
};

}  // namespace toval
