/*
 * Pins down the conventions for turning Euler angles in degrees into quaternions and back: which
 * way each axis turns, the order of the turns and the range of reported angles. Most checks turn a
 * vector and compare the result, since different angles can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/math/euler.h"

namespace toval {
namespace {

// The default tolerance covers expected values written to three places, such as 0.174 for sin 10°
// = 0.1736.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Euler, TurnsVectorsAsTheGameExpects) {
    struct Case {
        Vec3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},             // yaw +90 looks along +x
        {{10, 0, 0}, {0, 0, 1}, {0, -0.174f, 0.985f}},  // positive pitch looks down
        {{0, 0, 10}, {1, 0, 0}, {0.985f, 0.174f, 0}},
    };
    for (const Case& c : cases) expectNear(quatFromEuler(c.euler) * c.input, c.expected);
}

TEST(Euler, RollThenPitchThenYaw) {
    // In a quaternion product the rightmost factor acts on the vector first: roll 10 about z, then
    // pitch 20 about x, then yaw 30 about y.
    const Quat composed = quatAngleAxis(30, {0, 1, 0}) * quatAngleAxis(20, {1, 0, 0}) * quatAngleAxis(10, {0, 0, 1});
    expectNear(quatFromEuler({20, 30, 10}) * Vec3(0.3f, 0.5f, 0.8f), composed * Vec3(0.3f, 0.5f, 0.8f));
}

TEST(Euler, ReportsAnglesInZeroTo360) {
    struct Case {
        Vec3 set, reported;
    };
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},        {{0, 450, 0}, {0, 90, 0}},
        {{20, 30, 40}, {20, 30, 40}}, {{-20, 300, -5}, {340, 300, 355}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 reported = eulerFromQuat(quatFromEuler(c.set));
        expectNear(reported, c.reported, 2e-3f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(reported[axis], 0.0f);
            EXPECT_LT(reported[axis], 360.0f);
        }
    }
}

// At pitch 90 yaw and roll turn about the same line, so the angles may come back different; two
// turned vectors are enough to show the rotation is the same.
TEST(Euler, StraightDownStillRoundTrips) {
    const Quat down = quatFromEuler({90, 45, 0});
    expectNear(quatFromEuler(eulerFromQuat(down)) * Vec3(0, 0, 1), down * Vec3(0, 0, 1));
    expectNear(quatFromEuler(eulerFromQuat(down)) * Vec3(1, 0, 0), down * Vec3(1, 0, 0));
}

TEST(Euler, WrapNeverReports360) {
    // Adding 360 to -1e-7 gives exactly 360 in a float, so a plain shift would leave the range.
    EXPECT_EQ(wrapDegrees(-1e-7f), 0.0f);
    EXPECT_EQ(wrapDegrees(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(wrapDegrees(-370.0f), 350.0f);
}

TEST(Euler, LookRotationFacesForward) {
    expectNear(quatLookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(eulerFromQuat(quatLookRotation({1, 0, 0})), {0, 90, 0});
}

}  // namespace
}  // namespace toval
