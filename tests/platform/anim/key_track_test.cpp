/*
 * Samples KeyTrack before, on, between and after its keys, to show that it blends linearly inside
 * and holds the end values outside.
 */
#include <gtest/gtest.h>

#include "platform/anim/key_track.h"

namespace toval {
namespace {

TEST(KeyTrackTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
    KeyTrack track{{{0.2f, {1, 0, 0}}, {0.6f, {3, 2, 0}}, {1.0f, {3, 2, 4}}}};
    struct Case {
        float time;
        glm::vec3 expected;
    };
    // 0.4 is halfway between the first two keys, giving {2, 1, 0}; 0.7 is a quarter into the last
    // stretch, so z is 1.
    for (Case c : {Case{-1.0f, {1, 0, 0}}, Case{0.0f, {1, 0, 0}}, Case{0.2f, {1, 0, 0}}, Case{0.4f, {2, 1, 0}},
                   Case{0.6f, {3, 2, 0}}, Case{0.7f, {3, 2, 1}}, Case{1.0f, {3, 2, 4}}, Case{5.0f, {3, 2, 4}}}) {
        glm::vec3 value = track.sample(c.time);
        EXPECT_NEAR(value.x, c.expected.x, 1e-5f) << "at " << c.time;
        EXPECT_NEAR(value.y, c.expected.y, 1e-5f) << "at " << c.time;
        EXPECT_NEAR(value.z, c.expected.z, 1e-5f) << "at " << c.time;
    }
}

TEST(KeyTrackTest, SingleKeyIsConstant) {
    KeyTrack track{{{0.3f, {1, 2, 3}}}};
    EXPECT_EQ(track.sample(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(track.sample(9), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace toval
