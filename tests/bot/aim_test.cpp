#include <gtest/gtest.h>

#include "bot/aim.h"
#include "shot/shooot.h"

namespace toval::test {
namespace {

float distanceToLine(const Vec3& point, const Vec3& origin, const Vec3& direction) {
    return glm::length(glm::cross(point - origin, glm::normalize(direction)));
}

// The bot's picture of a shot must be the shot controller's: an arrow launched with the camera's angles
// flies along the camera's view (the arrow turns +x by Euler(0, yaw - 90, 360 - pitch)).
TEST(Aim, AnglesAndDirectionsAgreeWithTheLaunch) {
    struct Case {
        Vec3 direction;
        float pitch;
        float yaw;
    };
    for (const Case c : {Case{{1, 0, 0}, 0, 90}, Case{{0, 0, 1}, 0, 0}, Case{{1, -1, 0}, 45, 90},
                         Case{{1, 0.2f, -0.3f}, -10.84f, 106.7f}, Case{{-1, 0, -0.01f}, 0, 269.43f}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        const AimAngles angles = aimAnglesOf(c.direction);
        EXPECT_NEAR(angles.pitch, c.pitch, 0.01f);
        EXPECT_NEAR(angles.yaw, c.yaw, 0.01f);
        const Vec3 unit = glm::normalize(c.direction);
        const Vec3 launched = quatFromEuler({0.0f, angles.yaw - 90.0f, 360.0f - angles.pitch}) * Vec3(1, 0, 0);
        EXPECT_LT(glm::distance(aimDirection(angles), unit), 1e-5f);
        EXPECT_LT(glm::distance(launched, unit), 1e-5f);
    }
    EXPECT_FLOAT_EQ(turnBetween(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(turnBetween(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(turnBetween(0.0f, 180.0f), 180.0f);
}

// The arrow leaves the drawn bow, ahead of the camera and, once the camera pitches, off its axis; the solved
// aim puts the point on the arrow's line, ahead of it.
TEST(Aim, TheSolvedLinePassesThroughThePoint) {
    const LaunchGeometry geometry{{-9.8f, 1.9f, 0.4f}, {0.0f, -0.3f, 0.72f}, shooot::kSpawnLift};
    for (const Vec3 point : {Vec3(10, 1.9f, 0.4f), Vec3(18, 4, -5), Vec3(12, 1, 6), Vec3(-8, 1.9f, 0.4f)}) {
        const AimAngles angles = geometry.aimThrough(point);
        const Vec3 start = geometry.start(angles);
        EXPECT_LT(distanceToLine(point, start, aimDirection(angles)), 1e-4f) << point.x << "," << point.y;
        EXPECT_GT(glm::dot(point - start, aimDirection(angles)), 0.0f);
    }
}

}  // namespace
}  // namespace toval::test
