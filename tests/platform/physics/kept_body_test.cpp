/*
 * Checks that a body made after another was destroyed moves exactly like one made in a world that
 * never held the other. The same shot is fired twice at the same board, once in a fresh world and
 * once after liveAndDestroyABody has used up and removed a body. Poses, velocities, spins and
 * contact points are then compared without tolerance. Both worlds must be built in the same order,
 * and the contacts gathered before the second shot must be cleared.
 */
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "physics_test_context.h"

namespace toval {
namespace {

// A target to shoot at: a static board standing 6 m ahead.
void addBoard(PhysicsWorld& world) {
    // The near face is at z = -5.95 and the board spans y from 0 to 2, so shots starting at y = 1
    // head for its middle.
    world.createCollider({.shape = BoxShape{{1.f, 1.f, 0.05f}}, .position = {0.f, 1.f, -6.f}});
}

// A body that leaves as much behind as it can: kinematic, then dynamic, frozen, dragged, spun, pushed, moved,
// with a solid collider and a trigger, touching the board.
void liveAndDestroyABody(PhysicsTestContext& context) {
    PhysicsWorld& world = context.world;
    // A leftover mass of 7 or a frozen x would bend the later flight, and the comparison would
    // show it.
    const BodyId body = world.createBody({.type = BodyType::Kinematic,
                                          .mass = 7.f,
                                          .linearDrag = 2.f,
                                          .angularDrag = 3.f,
                                          .useGravity = false,
                                          .continuous = true,
                                          .tip = {0.f, 0.f, -0.4f},
                                          .freezePosition = {true, false, false},
                                          .freezeRotation = {false, true, false},
                                          .position = {0.5f, 1.f, -5.f},
                                          .userData = 99});
    const ColliderId solid = world.createCollider({.shape = SphereShape{0.3f}}, body);
    const ColliderId trigger = world.createCollider({.shape = BoxShape{{1.f, 1.f, 1.f}}, .isTrigger = true}, body);
    // At z = -5.8 the sphere of radius 0.3 reaches to -6.1, past the board's near face at -5.95,
    // so the two overlap once the body turns dynamic.
    world.setBodyPose(body, {0.f, 1.f, -5.8f}, glm::angleAxis(0.4f, glm::vec3(0.f, 0.f, 1.f)));
    context.run(3);
    world.setKinematic(body, false);
    world.setVelocity(body, {1.f, 2.f, -3.f});
    world.setAngularVelocity(body, {4.f, 5.f, 6.f});
    world.push(body, {0.f, 30.f, 0.f});
    context.run(4);
    // No step follows this push before the body is destroyed, so it goes away with a force still
    // waiting to be used.
    world.push(body, {0.f, 10.f, 10.f});
    world.destroyBody(body);
    world.destroyCollider(solid);
    world.destroyCollider(trigger);
    context.step();
}

// The first three lists hold one entry a step and share an index. The contacts are a flat list of
// points, not tied to a step.
struct Flight {
    std::vector<Pose> poses;
    std::vector<glm::vec3> velocities;
    std::vector<glm::vec3> spins;
    std::vector<PhysicsContact> contacts;
};

// An arrow-like body shot at the board, stepped until well after it has hit.
Flight shoot(PhysicsTestContext& context, const BodyDef& def) {
    PhysicsWorld& world = context.world;
    const BodyId arrow = world.createBody(def);
    world.createCollider({.shape = CapsuleShape{0.02f, 0.7f}}, arrow);
    world.setVelocity(arrow, {0.3f, 1.5f, -25.f});
    world.setAngularVelocity(arrow, {0.2f, 0.f, 0.1f});
    Flight flight;
    // At 25 m/s and 0.02 s a step the arrow covers about 0.5 m a step, so it meets the board after
    // about 12 of the 40 steps.
    for (int i = 0; i < 40; ++i) {
        context.step();
        flight.poses.push_back(world.bodyPose(arrow));
        flight.velocities.push_back(world.velocity(arrow));
        flight.spins.push_back(world.angularVelocity(arrow));
    }
    for (const ContactBegan& contact : context.contacts)
        flight.contacts.insert(flight.contacts.end(), contact.points.begin(), contact.points.end());
    return flight;
}

struct KeptBodyCase {
    const char* name;
    BodyDef def;
};
// GoogleTest calls this to print the parameter, which would otherwise show up as raw bytes.
void PrintTo(const KeptBodyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptBody : public testing::TestWithParam<KeptBodyCase> {};

// Bit for bit: a body built again from a removed one's Bullet objects must not differ from a new one in
// anything Bullet or the world remembers.
TEST_P(KeptBody, stepsExactlyAsANewOne) {
    PhysicsTestContext fresh;
    addBoard(fresh.world);
    const Flight expected = shoot(fresh, GetParam().def);
    // Without a hit the contact comparison below would match two empty lists and prove nothing.
    ASSERT_FALSE(expected.contacts.empty());

    PhysicsTestContext reused;
    addBoard(reused.world);
    liveAndDestroyABody(reused);
    // shoot copies whatever the context has gathered, so the first body's contacts must go before
    // the second shot.
    reused.contacts.clear();
    const Flight actual = shoot(reused, GetParam().def);

    // The sizes are asserted before the loop, which uses one index for both flights.
    ASSERT_EQ(actual.poses.size(), expected.poses.size());
    for (size_t i = 0; i < expected.poses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.poses[i].position, expected.poses[i].position);
        EXPECT_EQ(actual.poses[i].rotation, expected.poses[i].rotation);
        EXPECT_EQ(actual.velocities[i], expected.velocities[i]);
        EXPECT_EQ(actual.spins[i], expected.spins[i]);
    }
    ASSERT_EQ(actual.contacts.size(), expected.contacts.size());
    for (size_t i = 0; i < expected.contacts.size(); ++i) {
        EXPECT_EQ(actual.contacts[i].position, expected.contacts[i].position);
        EXPECT_EQ(actual.contacts[i].normal, expected.contacts[i].normal);
        EXPECT_EQ(actual.contacts[i].separation, expected.contacts[i].separation);
    }
}

// The cases differ in what could be left over: continuous motion with a tip, mass and drag, and
// frozen turning, which must hold although shoot sets a spin.
INSTANTIATE_TEST_SUITE_P(
    Arrows, KeptBody,
    testing::Values(
        KeptBodyCase{"continuous", {.continuous = true, .tip = {0.f, 0.f, -0.4f}, .position = {0.f, 1.f, 0.f}}},
        KeptBodyCase{"lightAndDragged", {.mass = 0.3f, .linearDrag = 0.1f, .position = {0.f, 1.f, 0.f}}},
        KeptBodyCase{"turnsNot",
                     {.angularDrag = 0.f, .freezeRotation = {true, true, true}, .position = {0.f, 1.f, 0.f}}}),
    [](const testing::TestParamInfo<KeptBodyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toval
