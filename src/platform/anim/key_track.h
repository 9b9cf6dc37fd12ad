#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace toval {

struct Vec3Key {
    float time = 0;  // seconds within the clip
    glm::vec3 value{0.0f};
};

// Key frames of one vec3 property (local position, Euler degrees or scale), linearly interpolated.
struct KeyTrack {
    std::vector<Vec3Key> keys;  // at least one, times strictly increasing

    // Value at `time` seconds; before the first key it is the first value, after the last the last.
    glm::vec3 sample(float time) const;
};

}  // namespace toval
