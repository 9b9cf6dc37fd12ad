/*
 * Checks when a PhysicsWorld reports that a collider entered or left a trigger, and when it
 * reports a solid contact instead. Bodies and static colliders are moved through targets step by
 * step, while PhysicsTestContext gathers the events of each step, so the tests can count them over
 * a whole run. An overlap that lasts many steps must give one entry. The parameterised suites vary
 * speed, thickness and the kinds of both sides; the single tests cover a body's own colliders,
 * leaving, switching off and resting inside.
 */
#include <functional>
#include <string>

#include "physics_test_context.h"

namespace toval {
namespace {

struct CrossingCase {
    const char* name;
    float speed;      // m/s along +x
    float thickness;  // m, of the trigger along x
    bool continuous;
};

class BodyCrossesTrigger : public testing::TestWithParam<CrossingCase> {};

// One crossing must give one entry, however long the overlap lasts. At 5 m/s the dart moves 0.1 m
// a step, and its 0.6 m length overlaps the 1 m trigger for about 16 steps.
TEST_P(BodyCrossesTrigger, entersOnceAndIsNotStopped) {
    const CrossingCase c = GetParam();
    PhysicsTestContext ctx;
    // At 80 m/s the dart ends its steps at x = 4.8 and 6.4: it never overlaps a thin trigger at 5.8.
    const ColliderId trigger = ctx.world.createCollider(
        {.shape = BoxShape{{c.thickness / 2.f, 2.f, 2.f}}, .position = {5.8f, 0.f, 0.f}, .isTrigger = true});
    // The tip is the centre of the dart's front face in its own space, since the box's half length
    // along x is 0.3.
    const BodyId dart = ctx.addBody({0.f, 0.f, 0.f}, BoxShape{{0.3f, 0.02f, 0.02f}},
                                    {.useGravity = false, .continuous = c.continuous, .tip = {0.3f, 0.f, 0.f}});
    ctx.world.setVelocity(dart, {c.speed, 0.f, 0.f});

    while (ctx.world.bodyPose(dart).position.x < 12.f) ctx.step();

    ASSERT_EQ(ctx.triggers.size(), 1u);
    EXPECT_EQ(ctx.triggers[0].trigger, trigger);
    EXPECT_EQ(ctx.triggers[0].other, ctx.colliderOf(dart));
    EXPECT_TRUE(ctx.triggers[0].triggerBody.isNull());
    EXPECT_EQ(ctx.triggers[0].otherBody, dart);
    // With gravity off and no solid in the way, a contact or a change of speed could only mean
    // that the trigger acted on the dart.
    EXPECT_TRUE(ctx.contacts.empty());
    EXPECT_NEAR(ctx.world.velocity(dart).x, c.speed, 1e-3f);
}

// At 50 m/s the dart moves 1 m a step. It ends one step at x = 5, before the trigger that starts
// at 5.55, and the next at x = 6, overlapping it. Crossing the face during a step and overlapping
// at its end must still count as one entry.
INSTANTIATE_TEST_SUITE_P(Cases, BodyCrossesTrigger,
                         testing::Values(CrossingCase{"slowThroughThick", 5.f, 1.f, false},
                                         CrossingCase{"slowThroughThickContinuous", 5.f, 1.f, true},
                                         CrossingCase{"fastThroughThin", 80.f, 0.05f, true},
                                         CrossingCase{"fastThroughThick", 80.f, 1.f, true},
                                         CrossingCase{"fasterThanItsLengthThroughThick", 50.f, 0.5f, true}),
                         [](const testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

// Who meets whom: an object of each kind is moved through a box of each kind, the way the game moves it.
enum class Kind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid };

// The body is null for the two static kinds, and moveTo relies on that to choose what to move.
struct Mover {
    BodyId body;
    ColliderId collider;
};

Mover makeMover(PhysicsWorld& world, Kind kind, const glm::vec3& at) {
    const bool trigger = kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger;
    const ColliderDef def{.shape = BoxShape{{0.25f, 0.25f, 0.25f}}, .isTrigger = trigger};
    if (kind == Kind::StaticSolid || kind == Kind::StaticTrigger) {
        // A static kind has no body, so the position goes on the collider itself. For the other
        // kinds it goes on the body and the collider stays at the body's origin; setting both
        // would add the offset twice.
        ColliderDef placed = def;
        placed.position = at;
        return {{}, world.createCollider(placed)};
    }
    const BodyType type = kind == Kind::DynamicSolid ? BodyType::Dynamic : BodyType::Kinematic;
    const BodyId body = world.createBody({.type = type, .useGravity = false, .position = at});
    return {body, world.createCollider(def, body)};
}

// Moves static kinds by their collider and kinematic ones by their body. A dynamic body matches
// neither branch and is left to its velocity, because setting its pose would bypass the solver
// that the contact cases test.
void moveTo(PhysicsWorld& world, const Mover& mover, const glm::vec3& at) {
    if (mover.body.isNull())
        world.setColliderPose(mover.collider, at, {1.f, 0.f, 0.f, 0.f});
    else if (world.isKinematic(mover.body))
        world.setBodyPose(mover.body, at, {1.f, 0.f, 0.f, 0.f});
}

struct MeetingCase {
    Kind mover;
    Kind target;
    int triggersEntered;
    int contactsBegan;
};

// Builds part of the test names, which GoogleTest requires to be unique and made of letters,
// digits and underscores.
std::string kindName(Kind kind) {
    switch (kind) {
        case Kind::StaticSolid:
            return "staticSolid";
        case Kind::StaticTrigger:
            return "staticTrigger";
        case Kind::KinematicSolid:
            return "kinematicSolid";
        case Kind::KinematicTrigger:
            return "kinematicTrigger";
        case Kind::DynamicSolid:
            return "dynamicSolid";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "";
}

class Meeting : public testing::TestWithParam<MeetingCase> {};

// The mover passes the target's place at x = 3 on its way from 0 to 6. The boxes overlap while
// their centres are less than 0.5 apart, about x 2.5 to 3.5, so the overlap lasts several steps
// but must be reported once.
TEST_P(Meeting, reportsWhatTheKindsOfBothSidesAllow) {
    const MeetingCase c = GetParam();
    PhysicsTestContext ctx;
    const Mover target = makeMover(ctx.world, c.target, {3.f, 0.f, 0.f});
    const Mover mover = makeMover(ctx.world, c.mover, {0.f, 0.f, 0.f});
    // This drives the dynamic kind: 5 m/s over a 0.02 s step is 0.1 m, the same pace that moveTo
    // gives the others.
    ctx.world.setVelocity(mover.body, {5.f, 0.f, 0.f});

    for (int step = 1; step <= 60; ++step) {
        moveTo(ctx.world, mover, {0.1f * static_cast<float>(step), 0.f, 0.f});
        ctx.step();
    }

    EXPECT_EQ(static_cast<int>(ctx.triggers.size()), c.triggersEntered);
    EXPECT_EQ(static_cast<int>(ctx.contacts.size()), c.contactsBegan);
    // When both sides are triggers, either may be named as the trigger, so the check asks only
    // that the event names the two different colliders.
    for (const TriggerEntered& entered : ctx.triggers) {
        EXPECT_TRUE(entered.trigger == mover.collider || entered.trigger == target.collider);
        EXPECT_TRUE(entered.other == mover.collider || entered.other == target.collider);
        EXPECT_NE(entered.trigger, entered.other);
    }
}

// The rows follow two rules. A trigger entry needs a trigger on at least one side and a body on at
// least one side, so two static colliders give nothing. A contact needs two solids, at least one
// of them dynamic, so kinematic against static or kinematic gives nothing. Two triggers meeting
// give one entry, not one for each side.
INSTANTIATE_TEST_SUITE_P(Kinds, Meeting,
                         testing::Values(MeetingCase{Kind::KinematicSolid, Kind::StaticTrigger, 1, 0},
                                         MeetingCase{Kind::KinematicTrigger, Kind::StaticSolid, 1, 0},
                                         MeetingCase{Kind::StaticSolid, Kind::KinematicTrigger, 1, 0},
                                         MeetingCase{Kind::DynamicSolid, Kind::KinematicTrigger, 1, 0},
                                         MeetingCase{Kind::DynamicSolid, Kind::StaticTrigger, 1, 0},
                                         MeetingCase{Kind::KinematicTrigger, Kind::StaticTrigger, 1, 0},
                                         MeetingCase{Kind::DynamicSolid, Kind::StaticSolid, 0, 1},
                                         MeetingCase{Kind::DynamicSolid, Kind::KinematicSolid, 0, 1},
                                         MeetingCase{Kind::StaticSolid, Kind::StaticTrigger, 0, 0},
                                         MeetingCase{Kind::KinematicSolid, Kind::StaticSolid, 0, 0},
                                         MeetingCase{Kind::KinematicSolid, Kind::KinematicSolid, 0, 0}),
                         [](const testing::TestParamInfo<MeetingCase>& info) {
                             return kindName(info.param.mover) + "_into_" + kindName(info.param.target);
                         });

// The sensor's sphere encloses the box on the same body, so reporting a body's own colliders would
// add a second entry. The sensor meets the wall's face at 2.9 when the body reaches x = 1.9,
// within the 2.4 m it can travel in 60 steps.
TEST(Triggers, triggerOfABodyIgnoresTheBodysOwnColliders) {
    PhysicsTestContext ctx;
    const BodyId body = ctx.world.createBody({.useGravity = false});
    ctx.world.createCollider({.shape = BoxShape{{0.5f, 0.5f, 0.5f}}}, body);
    const ColliderId sensor = ctx.world.createCollider({.shape = SphereShape{1.f}, .isTrigger = true}, body);
    const ColliderId wall =
        ctx.world.createCollider({.shape = BoxShape{{0.1f, 2.f, 2.f}}, .position = {3.f, 0.f, 0.f}});
    ctx.world.setVelocity(body, {2.f, 0.f, 0.f});

    ctx.run(60);

    ASSERT_EQ(ctx.triggers.size(), 1u);
    EXPECT_EQ(ctx.triggers[0].trigger, sensor);
    EXPECT_EQ(ctx.triggers[0].triggerBody, body);
    EXPECT_EQ(ctx.triggers[0].other, wall);
}

TEST(Triggers, aColliderCarriedThroughATriggerLeavesItOnceItIsOut) {
    PhysicsTestContext ctx;
    const ColliderId zone =
        ctx.world.createCollider({.shape = BoxShape{{0.5f, 2.f, 2.f}}, .position = {3.f, 0.f, 0.f}, .isTrigger = true});
    const BodyId carrier = ctx.world.createBody({.type = BodyType::Kinematic, .useGravity = false});
    const ColliderId box = ctx.world.createCollider({.shape = BoxShape{{0.25f, 0.25f, 0.25f}}}, carrier);
    std::vector<float> leftAt;
    for (int step = 1; step <= 60; ++step) {
        const float x = 0.1f * static_cast<float>(step);
        ctx.world.setBodyPose(carrier, {x, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f});
        // Comparing the count before and after the step ties the exit to the position that caused
        // it.
        const size_t before = ctx.exits.size();
        ctx.step();
        if (ctx.exits.size() > before) leftAt.push_back(x);
    }

    ASSERT_EQ(ctx.exits.size(), 1u);
    EXPECT_EQ(ctx.exits[0].trigger, zone);
    EXPECT_EQ(ctx.exits[0].other, box);
    ASSERT_EQ(leftAt.size(), 1u);
    // The box moves 0.1 m a step, so it is first clear of the zone at x = 3.8. The upper bound
    // also admits 3.9, an exit reported one step later.
    EXPECT_GT(leftAt[0], 3.74f);  // the box's near face passed the zone's far face (3.5 + 0.25)
    EXPECT_LT(leftAt[0], 3.95f);
}

// A collider disabled inside a trigger gives no TriggerLeft, so code that keeps a list of who is
// inside must drop it by itself.
TEST(Triggers, aColliderSwitchedOffInsideLeavesNoEvent) {
    PhysicsTestContext ctx;
    const ColliderId zone = ctx.world.createCollider({.shape = BoxShape{{2.f, 2.f, 2.f}}, .isTrigger = true});
    const BodyId carrier = ctx.world.createBody({.type = BodyType::Kinematic, .useGravity = false});
    const ColliderId box = ctx.world.createCollider({.shape = BoxShape{{0.25f, 0.25f, 0.25f}}}, carrier);
    ctx.run(5);
    // Without this entry the box might never have been inside, and the empty exit list would prove
    // nothing.
    ASSERT_EQ(ctx.triggersBetween(zone, box), 1);
    ctx.world.setColliderEnabled(box, false);
    ctx.run(5);
    EXPECT_TRUE(ctx.exits.empty());
}

struct FlagCase {
    const char* name;
    bool switchedOff;  // the floor loses its trigger flag before the box lands
};

class FloorTrigger : public testing::TestWithParam<FlagCase> {};

TEST_P(FloorTrigger, eitherLetsTheBoxInOrHoldsItOnceSwitchedOff) {
    PhysicsTestContext ctx;
    const ColliderId floor = ctx.world.createCollider(
        {.shape = BoxShape{{5.f, 0.5f, 5.f}}, .position = {0.f, -0.5f, 0.f}, .isTrigger = true});
    const BodyId box = ctx.addBody({0.f, 2.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    // The box's underside starts 1.5 m above the floor's top. Five steps are only 0.1 s, so the
    // flag changes while the box is still in the air.
    ctx.run(5);
    if (GetParam().switchedOff) ctx.world.setColliderTrigger(floor, false);

    ctx.run(100);

    // A switched-off floor must hold the box with its centre at 0.5, its half height, and report
    // one contact for the whole rest. A floor that is still a trigger lets it fall through and
    // reports one entry.
    if (GetParam().switchedOff) {
        EXPECT_TRUE(ctx.triggers.empty());
        EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(box), floor), 1);
        EXPECT_NEAR(ctx.world.bodyPose(box).position.y, 0.5f, 0.01f);
    } else {
        EXPECT_EQ(ctx.triggersBetween(floor, ctx.colliderOf(box)), 1);
        EXPECT_TRUE(ctx.contacts.empty());
        EXPECT_LT(ctx.world.bodyPose(box).position.y, -5.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, FloorTrigger,
                         testing::Values(FlagCase{"staysTrigger", false}, FlagCase{"switchedOff", true}),
                         [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// The zone spans y 0 to 4, so the box stays inside while it drops 0.5 m and comes to rest; the
// overlap must not end and begin again. The total of one also shows that the static ground
// touching the zone's bottom is not reported.
TEST(Triggers, bodyRestingInsideATriggerEntersOnce) {
    PhysicsTestContext ctx;
    ctx.addGround();
    const ColliderId zone =
        ctx.world.createCollider({.shape = BoxShape{{2.f, 2.f, 2.f}}, .position = {0.f, 2.f, 0.f}, .isTrigger = true});
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});

    ctx.run(150);

    EXPECT_EQ(ctx.triggersBetween(zone, ctx.colliderOf(box)), 1);
    EXPECT_EQ(ctx.triggers.size(), 1u);
}

}  // namespace
}  // namespace toval
