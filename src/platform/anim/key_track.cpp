/*
 * Finds the first key later than the given time and blends from the key before it.
 */
#include "platform/anim/key_track.h"

#include <algorithm>

#include <glm/common.hpp>

namespace toval {

glm::vec3 KeyTrack::sample(float time) const {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Vec3Key& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Vec3Key& prev = *(next - 1);
    // Strictly increasing times keep the divisor above zero; 0.25 between keys at 0 and 0.5 gives
    // 0.5.
    float along = (time - prev.time) / (next->time - prev.time);
    return glm::mix(prev.value, next->value, along);
}

}  // namespace toval
