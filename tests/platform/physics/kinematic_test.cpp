#include <cmath>
#include <string>

#include "physics_test_context.h"

namespace toval {
namespace {

constexpr float kDt = PhysicsTestContext::kStep;
constexpr glm::quat kNoTurn{1.f, 0.f, 0.f, 0.f};

TEST(KinematicMove, pushesADynamicBodyAheadOfItAndReportsOneContact) {
    PhysicsTestContext ctx;
    const BodyId pusher = ctx.world.createBody({.type = BodyType::Kinematic});
    const ColliderId blade = ctx.world.createCollider({.shape = BoxShape{{0.5f, 0.5f, 0.5f}}}, pusher);
    const BodyId crate = ctx.addBody({3.f, 0.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}}, {.useGravity = false});

    for (int step = 1; step <= 100; ++step) {
        ctx.world.setBodyPose(pusher, {2.f * kDt * static_cast<float>(step), 0.f, 0.f}, kNoTurn);
        ctx.step();
        EXPECT_GE(ctx.world.bodyPose(crate).position.x - ctx.world.bodyPose(pusher).position.x, 0.99f) << step;
    }

    expectNear(ctx.world.bodyPose(pusher).position, {4.f, 0.f, 0.f}, 1e-4f);
    expectNear(ctx.world.velocity(pusher), {2.f, 0.f, 0.f}, 1e-3f);
    EXPECT_GE(ctx.world.velocity(crate).x, 1.99f);
    ASSERT_EQ(ctx.contacts.size(), 1u);
    EXPECT_EQ(ctx.contacts[0].colliderA, ctx.colliderOf(crate));
    EXPECT_EQ(ctx.contacts[0].colliderB, blade);
    EXPECT_EQ(ctx.contacts[0].bodyB, pusher);
    expectNear(ctx.contacts[0].points.at(0).normal, {1.f, 0.f, 0.f}, 1e-3f);
}

// Moved to its pose before the step, a platform would throw what rests on it off and catch it again.
TEST(KinematicMove, carriesWhatRestsOnItUpAndDownWithoutLettingGo) {
    PhysicsTestContext ctx;
    const BodyId lift = ctx.world.createBody({.type = BodyType::Kinematic});
    ctx.world.createCollider({.shape = BoxShape{{2.f, 0.1f, 2.f}}}, lift);
    const BodyId crate = ctx.addBody({0.f, 0.6f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.run(10);

    for (int step = 1; step <= 300; ++step) {
        const float y = 0.5f * std::sin(0.05f * static_cast<float>(step));
        ctx.world.setBodyPose(lift, {0.f, y, 0.f}, kNoTurn);
        ctx.step();
        EXPECT_NEAR(ctx.world.bodyPose(crate).position.y - ctx.world.bodyPose(lift).position.y, 0.6f, 0.01f) << step;
    }
    EXPECT_EQ(ctx.contacts.size(), 1u);
}

TEST(KinematicMove, spinningWheelKnocksABallAlongItsRimAndCarriesAStuckArrow) {
    PhysicsTestContext ctx;
    const float spin = 2.f;  // rad/s about +y
    const BodyId wheel = ctx.world.createBody({.type = BodyType::Kinematic});
    const ColliderId arm = ctx.world.createCollider({.shape = BoxShape{{2.f, 0.1f, 0.1f}}}, wheel);
    const BodyId ball = ctx.addBody({1.f, 0.f, -1.f}, SphereShape{0.2f}, {.useGravity = false});
    const BodyId arrow = ctx.world.createBody({.type = BodyType::Kinematic});
    ctx.world.createCollider({.shape = BoxShape{{0.3f, 0.01f, 0.01f}}}, arrow);
    const glm::vec3 arrowOffset{1.8f, 0.15f, 0.f};  // stuck in the arm: kinematic pairs make no contacts
    const glm::quat arrowTurn = glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 0.f, 1.f));

    for (int step = 1; step <= 30; ++step) {
        const glm::quat turn = glm::angleAxis(spin * kDt * static_cast<float>(step), glm::vec3(0.f, 1.f, 0.f));
        ctx.world.setBodyPose(wheel, {0.f, 0.f, 0.f}, turn);
        ctx.world.setBodyPose(arrow, turn * arrowOffset, turn * arrowTurn);
        ctx.step();
        const Pose arrowPose = ctx.world.bodyPose(arrow);
        expectNear(arrowPose.position, turn * arrowOffset, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(arrowPose.rotation, turn * arrowTurn)), 1.f, 1e-5f);
    }

    expectNear(ctx.world.angularVelocity(wheel), {0.f, spin, 0.f}, 1e-3f);
    ASSERT_EQ(ctx.contacts.size(), 1u);
    EXPECT_EQ(ctx.contacts[0].colliderB, arm);
    const glm::vec3 rim = glm::normalize(glm::vec3(-1.f, 0.f, -1.f));  // the arm's way at the ball
    EXPECT_GT(glm::dot(ctx.world.velocity(ball), rim), spin * std::sqrt(2.f) * 0.9f);
}

// A kinematic body left still with its collider off (an arrow stuck in a target) rests: the steps leave it alone
// until it is given its collider and moved again, and then it meets what it moves into and ray casts find it where
// it went, as if it had never rested.
struct RestCase {
    const char* name;
    bool trigger;  // what it moves into: a trigger volume, or a crate that it pushes
};
class KinematicRest : public testing::TestWithParam<RestCase> {};

TEST_P(KinematicRest, movedAfterLongStillnessMeetsWhatItMovesIntoAndIsFoundThere) {
    PhysicsTestContext ctx;
    const BodyId pusher = ctx.world.createBody({.type = BodyType::Kinematic});
    const ColliderId blade = ctx.world.createCollider({.shape = BoxShape{{0.5f, 0.5f, 0.5f}}}, pusher);
    ColliderId met;
    BodyId crate;
    if (GetParam().trigger) {
        met = ctx.world.createCollider(
            {.shape = BoxShape{{0.5f, 0.5f, 0.5f}}, .position = {3.f, 0.f, 0.f}, .isTrigger = true});
    } else {
        crate = ctx.addBody({3.f, 0.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}}, {.useGravity = false});
        met = ctx.colliderOf(crate);
    }
    ctx.world.setColliderEnabled(blade, false);
    ctx.run(200);
    expectNear(ctx.world.velocity(pusher), {0.f, 0.f, 0.f}, 1e-6f);
    ctx.world.setColliderEnabled(blade, true);

    for (int step = 1; step <= 75; ++step) {
        ctx.world.setBodyPose(pusher, {2.f * kDt * static_cast<float>(step), 0.f, 0.f}, kNoTurn);
        ctx.step();
    }
    ctx.run(100);

    EXPECT_EQ(GetParam().trigger ? ctx.triggersBetween(met, blade) : ctx.contactsBetween(met, blade), 1);
    if (!GetParam().trigger) {
        EXPECT_GT(ctx.world.bodyPose(crate).position.x, 3.9f);
    }
    const auto hit = ctx.world.rayCast({2.8f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, blade);
    expectNear(ctx.world.bodyPose(pusher).position, {3.f, 0.f, 0.f}, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(IntoWhat, KinematicRest, testing::Values(RestCase{"crate", false}, RestCase{"trigger", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toval
