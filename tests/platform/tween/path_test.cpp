/*
 * Checks a smooth path through control points that is addressed by fraction of its length, not by
 * control point. Path::fromPoints builds it or returns an empty optional, after which pointAt,
 * tangentAt and length are compared with known geometry. A straight path with uneven spacing gives
 * exact answers, a curved one tests even speed and direction, and the last tests cover repeated
 * points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/tween/path.h"

namespace toval {
namespace {

// Compares by distance, so the tolerance covers all three axes together, and prints the actual
// point when it fails.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(PathTest, NeedsTwoPoints) {
    EXPECT_FALSE(Path::fromPoints({}).has_value());
    EXPECT_FALSE(Path::fromPoints({{1, 2, 3}}).has_value());
    EXPECT_TRUE(Path::fromPoints({{1, 2, 3}, {4, 5, 6}}).has_value());
}

// Three points on a line, spaced 1 then 9: the middle control point is a tenth of the way, and a
// uniform spline would run past it and back.
class StraightPathTest : public ::testing::Test {
protected:
    // Dereferencing is fine here because three points are more than the two that fromPoints needs.
    Path path = *Path::fromPoints({{0, 1, 0}, {1, 1, 0}, {10, 1, 0}});
};

TEST_F(StraightPathTest, PlacesByLength) {
    EXPECT_EQ(path.pointAt(0), glm::vec3(0, 1, 0));
    EXPECT_EQ(path.pointAt(1), glm::vec3(10, 1, 0));
    EXPECT_NEAR(path.length(), 10, 1e-4f);
    expectNear(path.pointAt(0.5f), {5, 1, 0}, 1e-3f, "half the length");
    // The whole length is 1 + 9 = 10, so fraction 0.1 is 1 unit along, right at the middle point.
    // Placing by point index would put that point at 0.5.
    expectNear(path.pointAt(0.1f), {1, 1, 0}, 1e-3f, "the middle control point");
    expectNear(path.pointAt(0.8f), {8, 1, 0}, 1e-3f, "on the long stretch");
}

TEST_F(StraightPathTest, NeverTurnsBack) {
    // Starts below the first x of 0, so the strict comparison also holds at step 0. Each later
    // step should advance about 10 / 400 = 0.025.
    float previous = -1;
    for (int step = 0; step <= 400; ++step) {
        glm::vec3 point = path.pointAt(step / 400.0f);
        EXPECT_GT(point.x, previous) << "at step " << step;
        EXPECT_NEAR(point.y, 1, 1e-5f);
        EXPECT_NEAR(point.z, 0, 1e-5f);
        previous = point.x;
    }
}

TEST_F(StraightPathTest, TangentPointsAlongTheLine) {
    for (float fraction : {0.0f, 0.05f, 0.1f, 0.6f, 1.0f}) {
        expectNear(path.tangentAt(fraction), {1, 0, 0}, 1e-4f, "tangent");
    }
}

TEST_F(StraightPathTest, ClampsOutsideZeroToOne) {
    EXPECT_EQ(path.pointAt(-0.5f), glm::vec3(0, 1, 0));
    EXPECT_EQ(path.pointAt(1.5f), glm::vec3(10, 1, 0));
    // NaN fails every ordered comparison and can slip through a plain clamp; here it has to count
    // as the start.
    EXPECT_EQ(path.pointAt(std::numeric_limits<float>::quiet_NaN()), glm::vec3(0, 1, 0));
    EXPECT_EQ(path.tangentAt(-3), path.tangentAt(0));
    EXPECT_EQ(path.tangentAt(7), path.tangentAt(1));
}

// A bending path with one short and some long stretches.
class CurvedPathTest : public ::testing::Test {
protected:
    std::vector<glm::vec3> points{{0, 0, 0}, {0.5f, 0, 0}, {3, 2, 0}, {3, 2.5f, 4}, {-2, 3, 5}};
    Path path = *Path::fromPoints(points);
};

// Cuts the path into 300 equal fractions and measures the straight distance across each. Shortest
// and longest must both be within 1% of length / 300, although the control points are unevenly
// spaced.
TEST_F(CurvedPathTest, ConstantFractionRateMovesAtEvenSpeed) {
    constexpr int kSteps = 300;
    std::vector<float> stepLengths;
    for (int step = 0; step < kSteps; ++step) {
        stepLengths.push_back(
            glm::distance(path.pointAt(step / float(kSteps)), path.pointAt((step + 1) / float(kSteps))));
    }
    float even = path.length() / kSteps;
    auto [shortest, longest] = std::minmax_element(stepLengths.begin(), stepLengths.end());
    EXPECT_NEAR(*shortest, even, even * 0.01f);
    EXPECT_NEAR(*longest, even, even * 0.01f);
}

TEST_F(CurvedPathTest, PassesThroughEveryControlPoint) {
    EXPECT_EQ(path.pointAt(0), points.front());
    EXPECT_EQ(path.pointAt(1), points.back());
    for (const glm::vec3& control : points) {
        // Samples lie about 13 / 4000 = 0.003 apart, so a path that meets the control point has a
        // sample well within the 0.01 allowed.
        float closest = std::numeric_limits<float>::max();
        for (int step = 0; step <= 4000; ++step) {
            closest = std::min(closest, glm::distance(path.pointAt(step / 4000.0f), control));
        }
        EXPECT_LT(closest, 0.01f);
    }
}

TEST_F(CurvedPathTest, TangentFollowsTheCurve) {
    for (float fraction : {0.05f, 0.3f, 0.55f, 0.9f}) {
        // Estimates the direction from two points on either side. The fractions stay clear of 0
        // and 1, where clamping would cut one side short.
        glm::vec3 ahead = path.pointAt(fraction + 1e-3f) - path.pointAt(fraction - 1e-3f);
        expectNear(path.tangentAt(fraction), glm::normalize(ahead), 0.01f, "tangent");
    }
}

// Doubled points add stretches of length zero, which must not disturb the placing or the start
// tangent: the length is 2, so half of it is at x = 1.
TEST(PathTest, RepeatedPointsCountOnce) {
    Path path = *Path::fromPoints({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    EXPECT_NEAR(path.length(), 2, 1e-4f);
    expectNear(path.pointAt(0.5f), {1, 0, 0}, 1e-3f, "middle");
    expectNear(path.tangentAt(0), {1, 0, 0}, 1e-4f, "start tangent");
    EXPECT_EQ(path.points().size(), 4u) << "the points stay as given";
}

// Two points satisfy fromPoints even when they are equal. With no length there is no direction, so
// the tangent is the zero vector and not the NaN that normalising it would give.
TEST(PathTest, CoincidentPointsStayPut) {
    Path path = *Path::fromPoints({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(path.length(), 0);
    EXPECT_EQ(path.pointAt(0.5f), glm::vec3(1, 2, 3));
    EXPECT_EQ(path.tangentAt(0.5f), glm::vec3(0));
}

}  // namespace
}  // namespace toval
