/*
 * Checks how bodies in a PhysicsWorld gain, keep and lose velocity: pushes, impulses, forces,
 * gravity, drag, frozen axes and the switch to kinematic and back. The tests set a body up, act on
 * it, advance the world by fixed steps and compare velocity or pose with a value worked out by
 * hand. Calls that change velocity at once are read back before a step, while forces, gravity and
 * drag need a step to show.
 */
#include <cmath>

#include "physics_test_context.h"

namespace toval {
namespace {

// The gravity test expects 50 of these steps to add up to one second, which makes a step 0.02 s; a
// different step would break its loop counts.
constexpr float kDt = PhysicsTestContext::kStep;

// Overrides gravity and angular drag whatever the caller passes, so those settings in def are
// lost; mass, position and linear drag pass through. A test that wants angular drag has to set it
// afterwards.
BodyId floatingBox(PhysicsWorld& world, BodyDef def = {}) {
    def.useGravity = false;
    def.angularDrag = 0.f;
    const BodyId body = world.createBody(def);
    world.createCollider({.shape = BoxShape{{0.5f, 0.5f, 0.5f}}}, body);
    return body;
}

struct PushCase {
    float mass;
    glm::vec3 velocityAfterVelocityPush;
    glm::vec3 velocityAfterImpulse;
};

class Push : public testing::TestWithParam<PushCase> {};

TEST_P(Push, velocityPushIgnoresMassAndImpulseDividesByIt) {
    PhysicsWorld world;
    const BodyId changed = floatingBox(world, {.mass = GetParam().mass});
    // Five metres apart, the one-metre boxes cannot touch during the step, so no contact disturbs
    // the speeds.
    const BodyId pushed = floatingBox(world, {.mass = GetParam().mass, .position = {5.f, 0.f, 0.f}});

    world.pushVelocity(changed, {2.f, 0.f, 0.f});
    world.addImpulse(pushed, {2.f, 0.f, 0.f});
    expectNear(world.velocity(changed), GetParam().velocityAfterVelocityPush, 1e-5f);
    expectNear(world.velocity(pushed), GetParam().velocityAfterImpulse, 1e-5f);

    // The step must not apply either push a second time: with mass 4 the impulse of 2 gives 2 / 4
    // = 0.5 m/s before and after it.
    world.step(kDt);
    expectNear(world.velocity(changed), GetParam().velocityAfterVelocityPush, 1e-5f);
    expectNear(world.velocity(pushed), GetParam().velocityAfterImpulse, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Masses, Push,
                         testing::Values(PushCase{1.f, {2.f, 0.f, 0.f}, {2.f, 0.f, 0.f}},
                                         PushCase{4.f, {2.f, 0.f, 0.f}, {0.5f, 0.f, 0.f}},
                                         PushCase{0.5f, {2.f, 0.f, 0.f}, {4.f, 0.f, 0.f}}));

TEST(Forces, addUpUntilTheNextStepAndActOnlyInIt) {
    PhysicsWorld world;
    const BodyId body = floatingBox(world, {.mass = 2.f});
    world.push(body, {10.f, 0.f, 0.f});
    world.push(body, {10.f, 0.f, 0.f});
    EXPECT_EQ(world.velocity(body).x, 0.f);

    world.step(kDt);
    // Both forces sum to 20 N, so one step gives 20 / 2 * 0.02 = 0.2 m/s. The next step adds
    // nothing, because the forces are dropped once used.
    EXPECT_NEAR(world.velocity(body).x, 20.f / 2.f * kDt, 1e-6f);
    world.step(kDt);
    EXPECT_NEAR(world.velocity(body).x, 20.f / 2.f * kDt, 1e-6f);
}

TEST(Forces, setMassChangesWhatAnImpulseDoes) {
    PhysicsWorld world;
    const BodyId body = floatingBox(world);
    world.setMass(body, 4.f);
    world.addImpulse(body, {4.f, 0.f, 0.f});
    EXPECT_NEAR(world.velocity(body).x, 1.f, 1e-6f);
    EXPECT_EQ(world.mass(body), 4.f);
    // A negative mass must not be stored as given; the mass stays above zero, which dividing an
    // impulse by it relies on.
    world.setMass(body, -3.f);
    EXPECT_GT(world.mass(body), 0.f);
}

TEST(Gravity, pullsOnlyTheBodiesThatUseIt) {
    PhysicsWorld world;
    const BodyId falling = world.createBody({});
    const BodyId floating = world.createBody({.useGravity = false, .position = {3.f, 0.f, 0.f}});
    const BodyId switchedOff = world.createBody({.position = {6.f, 0.f, 0.f}});
    world.setUseGravity(switchedOff, false);

    for (int i = 0; i < 50; ++i) world.step(kDt);
    EXPECT_NEAR(world.velocity(falling).y, -9.81f, 1e-3f);
    EXPECT_EQ(world.velocity(floating).y, 0.f);
    EXPECT_EQ(world.velocity(switchedOff).y, 0.f);
    EXPECT_EQ(world.bodyPose(floating).position.y, 0.f);

    world.setGravity({0.f, 0.f, 2.f});
    world.setUseGravity(switchedOff, true);
    // Another second under the new gravity adds 2 m/s along z, while the falling body keeps the y
    // speed it already had.
    for (int i = 0; i < 50; ++i) world.step(kDt);
    EXPECT_NEAR(world.velocity(falling).z, 2.f, 1e-3f);
    EXPECT_NEAR(world.velocity(falling).y, -9.81f, 1e-3f);
    EXPECT_NEAR(world.velocity(switchedOff).z, 2.f, 1e-3f);
    EXPECT_EQ(world.velocity(floating).z, 0.f);
    EXPECT_EQ(world.gravity(), glm::vec3(0.f, 0.f, 2.f));
}

TEST(Freeze, keepsFrozenAxesStillWhateverPushes) {
    PhysicsWorld world;
    const BodyId body =
        world.createBody({.freezePosition = {true, false, true}, .freezeRotation = {false, true, false}});
    world.createCollider({.shape = BoxShape{{0.5f, 0.5f, 0.5f}}}, body);
    world.setVelocity(body, {3.f, 1.f, 3.f});
    world.addImpulse(body, {5.f, 0.f, 5.f});
    world.setAngularVelocity(body, {0.f, 4.f, 0.f});

    for (int i = 0; i < 20; ++i) world.step(kDt);

    const Pose pose = world.bodyPose(body);
    EXPECT_EQ(pose.position.x, 0.f);
    EXPECT_EQ(pose.position.z, 0.f);
    // The free axis starts upward at 1 m/s, so it needs enough steps to drop below its start:
    // after 20 steps it is near -0.42 m.
    EXPECT_LT(pose.position.y, 0.f);
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means no
    // turn.
    EXPECT_NEAR(std::abs(pose.rotation.w), 1.f, 1e-6f);

    world.setFreezeRotation(body, {false, false, false});
    world.setAngularVelocity(body, {0.f, 4.f, 0.f});
    world.step(kDt);
    // One step at 4 rad/s turns 0.08 rad, and w is the cosine of half that, about 0.9992.
    EXPECT_LT(std::abs(world.bodyPose(body).rotation.w), 0.9995f);
    world.setFreezePosition(body, {false, false, false});
    world.setVelocity(body, {3.f, 0.f, 0.f});
    world.step(kDt);
    EXPECT_GT(world.bodyPose(body).position.x, 0.f);
}

TEST(Drag, scalesVelocitiesByOneMinusDragTimesStepEachStep) {
    PhysicsWorld world;
    const BodyId body = floatingBox(world, {.linearDrag = 2.f});
    world.setDrag(body, 2.f, 5.f);
    world.setVelocity(body, {10.f, 0.f, 0.f});
    world.setAngularVelocity(body, {0.f, 1.f, 0.f});

    for (int i = 0; i < 10; ++i) world.step(kDt);

    // Ten steps at drag 2 multiply by 0.96 each, leaving about 6.65 m/s; angular drag 5 multiplies
    // by 0.9, leaving about 0.35 rad/s.
    EXPECT_NEAR(world.velocity(body).x, 10.f * std::pow(1.f - 2.f * kDt, 10.f), 1e-4f);
    EXPECT_NEAR(world.angularVelocity(body).y, std::pow(1.f - 5.f * kDt, 10.f), 1e-4f);

    // Here the factor would be 1 - 20 = -19, which would fling the body backwards; it has to stop
    // at zero instead.
    world.setDrag(body, 1000.f, 1000.f);
    world.step(kDt);
    EXPECT_EQ(world.velocity(body), glm::vec3(0.f));
    EXPECT_EQ(world.angularVelocity(body), glm::vec3(0.f));
}

TEST(Kinematic, switchingKeepsThePoseAndStopsTheMotion) {
    PhysicsTestContext ctx;
    const BodyId body = ctx.addBody({0.f, 20.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.world.setAngularVelocity(body, {1.f, 2.f, 0.f});
    ctx.run(20);
    const Pose before = ctx.world.bodyPose(body);

    ctx.world.setKinematic(body, true);
    EXPECT_TRUE(ctx.world.isKinematic(body));
    expectNear(ctx.world.bodyPose(body).position, before.position, 1e-6f);
    EXPECT_EQ(ctx.world.velocity(body), glm::vec3(0.f));
    // Neither call may move the kinematic body, nor be kept and released when it turns dynamic
    // again.
    ctx.world.setVelocity(body, {5.f, 0.f, 0.f});
    ctx.world.addImpulse(body, {5.f, 0.f, 0.f});
    ctx.run(20);
    expectNear(ctx.world.bodyPose(body).position, before.position, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(ctx.world.bodyPose(body).rotation, before.rotation)), 1.f, 1e-6f);

    ctx.world.setKinematic(body, false);
    EXPECT_FALSE(ctx.world.isKinematic(body));
    EXPECT_EQ(ctx.world.velocity(body), glm::vec3(0.f));
    ctx.step();
    // Exactly one step of gravity, about -0.196 m/s, shows that nothing built up while the body
    // was kinematic.
    EXPECT_NEAR(ctx.world.velocity(body).y, -9.81f * kDt, 1e-5f);
    EXPECT_EQ(ctx.world.angularVelocity(body), glm::vec3(0.f));
    EXPECT_EQ(ctx.world.mass(body), 1.f);
}

}  // namespace
}  // namespace toval
