/*
 * Checks the easing curves, which map progress from 0 to 1 onto eased progress: first the bounds
 * that hold for the whole table of named easings, then the shape of single curves at chosen
 * points.
 */
#include <gtest/gtest.h>

#include "platform/tween/easing.h"

namespace toval {
namespace {

// Walks kEasingNames, so an easing added there is covered without a change here. The ends are
// compared exactly, so a finished tween lands on its target; a curve that overshoots 1 on the way
// would fail.
TEST(EasingTest, EveryEasingStartsAtZeroEndsAtOneAndStaysBetween) {
    for (const auto& [name, easing] : kEasingNames) {
        EXPECT_EQ(applyEasing(easing, 0), 0.0f) << name;
        EXPECT_EQ(applyEasing(easing, 1), 1.0f) << name;
        EXPECT_EQ(applyEasing(easing, -0.5f), 0.0f) << name << " clamps below 0";
        EXPECT_EQ(applyEasing(easing, 1.5f), 1.0f) << name << " clamps above 1";
        for (int step = 1; step < 100; ++step) {
            float eased = applyEasing(easing, step / 100.0f);
            EXPECT_GE(eased, 0.0f) << name << " at " << step;
            EXPECT_LE(eased, 1.0f) << name << " at " << step;
        }
    }
}

TEST(EasingTest, ShapesDiffer) {
    EXPECT_FLOAT_EQ(applyEasing(Easing::Linear, 0.3f), 0.3f);
    EXPECT_LT(applyEasing(Easing::EaseIn, 0.3f), 0.3f) << "starts slow";
    EXPECT_GT(applyEasing(Easing::EaseOut, 0.3f), 0.3f) << "starts fast";
    EXPECT_LT(applyEasing(Easing::EaseInOut, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(applyEasing(Easing::EaseInOut, 0.5f), 0.5f);
    EXPECT_GT(applyEasing(Easing::EaseInOut, 0.8f), 0.8f);
    // The bounce first touches 1 at 1 / 2.75, about 0.364, and then drops below it again.
    EXPECT_FLOAT_EQ(applyEasing(Easing::BounceOut, 1 / 2.75f), 1.0f) << "first landing";
    EXPECT_LT(applyEasing(Easing::BounceOut, 0.8f), 1.0f) << "bounced up again";
    // BounceIn is BounceOut mirrored in both directions: the value at 0.2 is 1 minus the value at
    // 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(applyEasing(Easing::BounceIn, 0.2f), 1 - applyEasing(Easing::BounceOut, 0.8f));
}

}  // namespace
}  // namespace toval
