/*
 * Checks when the physics world reports that two colliders began to touch, and what that report
 * says. A PhysicsTestContext holds the world and gathers the contact and trigger events of its
 * steps, so a test builds bodies, runs steps and then counts or reads what was gathered. One event
 * stands for a whole touch: resting, sliding or rolling adds none, while parting, switching a
 * collider off and on, or a spell as kinematic makes the pair begin again. The dynamic body is
 * expected as side A and the static or kinematic holder as side B, with the normal pointing from B
 * to A.
 */
#include <algorithm>
#include <functional>

#include "physics_test_context.h"

namespace toval {
namespace {

TEST(Contacts, restingBodyBeginsOnceWithPointsOnTheGroundAndNormalsUp) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});

    // The box's underside starts 0.5 m above the ground, so it falls, lands and then lies still
    // for the rest of the 250 steps. A pair reported again while resting would push the count
    // above 1.
    ctx.run(250);

    ASSERT_EQ(ctx.contacts.size(), 1u);
    const ContactBegan& contact = ctx.contacts[0];
    EXPECT_EQ(contact.colliderA, ctx.colliderOf(box));
    EXPECT_EQ(contact.bodyA, box);
    EXPECT_EQ(contact.colliderB, ground);
    // A static collider belongs to no body, so side B has a collider but a null body.
    EXPECT_TRUE(contact.bodyB.isNull());
    ASSERT_FALSE(contact.points.empty());
    for (const PhysicsContact& point : contact.points) {
        // The points lie on the ground's surface at y = 0, not at the box's centre. A separation
        // of 0 or less means that the shapes touch or overlap.
        EXPECT_NEAR(point.position.y, 0.f, 0.02f);
        EXPECT_LE(point.separation, 0.f);
        expectNear(point.normal, {0.f, 1.f, 0.f}, 1e-3f);
    }
    EXPECT_NEAR(ctx.world.bodyPose(box).position.y, 0.5f, 0.02f);
}

TEST(Contacts, pairThatSeparatesAndTouchesAgainBeginsAgain) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.run(100);
    // Stops here unless the first landing was reported, because the 2 expected below is this event
    // plus the landing after the hop.
    ASSERT_EQ(ctx.contactsBetween(ctx.colliderOf(box), ground), 1);

    ctx.world.setVelocity(box, {0.f, 4.f, 0.f});
    ctx.run(150);

    EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(box), ground), 2);
    EXPECT_EQ(ctx.contacts.size(), 2u);
}

enum class Holder { Static, Kinematic };

struct SideCase {
    const char* name;
    Holder holder;
    bool holderFirst;  // Bullet orders pairs by creation
};

class ContactSides : public testing::TestWithParam<SideCase> {};

// Scripts read the first point and its normal, so the sides must not depend on what was made first.
TEST_P(ContactSides, putTheDynamicBodyFirstAndThePointsOnTheOtherSide) {
    const SideCase c = GetParam();
    PhysicsTestContext ctx;
    const auto makeWall = [&] {
        // The near face is at x = 3 - 0.5 = 2.5, where the first point is expected. The kinematic
        // holder keeps its default pose, so the same offset puts the wall in the same place in
        // both cases.
        const ColliderDef wall{.shape = BoxShape{{0.5f, 2.f, 2.f}}, .position = {3.f, 0.f, 0.f}};
        if (c.holder == Holder::Static) return ctx.world.createCollider(wall);
        const BodyId holder = ctx.world.createBody({.type = BodyType::Kinematic});
        return ctx.world.createCollider(wall, holder);
    };
    const auto makeBall = [&] { return ctx.addBody({0.f, 0.f, 0.f}, SphereShape{0.5f}, {.useGravity = false}); };
    ColliderId wall;
    BodyId ball;
    // Between the First and Last cases of a holder nothing but the order of creation differs, and
    // the checks after the run are the same for both.
    if (c.holderFirst) {
        wall = makeWall();
        ball = makeBall();
    } else {
        ball = makeBall();
        wall = makeWall();
    }
    ctx.world.setVelocity(ball, {3.f, 0.f, 0.f});

    // The ball touches when its centre reaches x = 2.5 - 0.5 = 2. At 3 m/s and 0.02 s a step that
    // takes about 33 of the 60 steps.
    ctx.run(60);

    ASSERT_EQ(ctx.contacts.size(), 1u);
    const ContactBegan& contact = ctx.contacts[0];
    EXPECT_EQ(contact.colliderA, ctx.colliderOf(ball));
    EXPECT_EQ(contact.bodyA, ball);
    EXPECT_EQ(contact.colliderB, wall);
    // Null for a static wall and the holder for a kinematic one, so one check serves both.
    EXPECT_EQ(contact.bodyB, ctx.world.colliderBody(wall));
    ASSERT_FALSE(contact.points.empty());
    EXPECT_NEAR(contact.points[0].position.x, 2.5f, 0.01f);
    // The normal points from the wall back to the ball, against its motion.
    expectNear(contact.points[0].normal, {-1.f, 0.f, 0.f}, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Orders, ContactSides,
                         testing::Values(SideCase{"staticFirst", Holder::Static, true},
                                         SideCase{"staticLast", Holder::Static, false},
                                         SideCase{"kinematicFirst", Holder::Kinematic, true},
                                         SideCase{"kinematicLast", Holder::Kinematic, false}),
                         [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

struct DisabledCase {
    const char* name;
    // Switches one collider off. Called once, after the world is built and before the 60 steps,
    // and free to step the world itself first.
    std::function<void(PhysicsTestContext&, ColliderId ground, ColliderId box)> disable;
};

class DisabledColliders : public testing::TestWithParam<DisabledCase> {};

TEST_P(DisabledColliders, makeNoEventsAndStopNothing) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    // A second floor below the first, from y = -3.5 to -2.5. The box falls through this one too,
    // and a disabled trigger must stay silent.
    const ColliderId floorTrigger = ctx.world.createCollider(
        {.shape = BoxShape{{5.f, 0.5f, 5.f}}, .position = {0.f, -3.f, 0.f}, .isTrigger = true});
    ctx.world.setColliderEnabled(floorTrigger, false);
    GetParam().disable(ctx, ground, ctx.colliderOf(box));

    ctx.run(60);

    EXPECT_TRUE(ctx.contacts.empty());
    EXPECT_TRUE(ctx.triggers.empty());
    // The box starts at y = 1, so ending below -3 shows that it really fell through. Empty event
    // lists alone would also fit a box that had never moved.
    EXPECT_LT(ctx.world.bodyPose(box).position.y, -3.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisabledColliders,
    testing::Values(DisabledCase{"ground", [](PhysicsTestContext& ctx, ColliderId ground,
                                              ColliderId) { ctx.world.setColliderEnabled(ground, false); }},
                    DisabledCase{"bodyCollider", [](PhysicsTestContext& ctx, ColliderId,
                                                    ColliderId box) { ctx.world.setColliderEnabled(box, false); }},
                    DisabledCase{"groundAfterFirstSteps",
                                 [](PhysicsTestContext& ctx, ColliderId ground, ColliderId) {
                                     // Five steps are too few for the box to cross the 0.5 m gap,
                                     // so the ground goes off while the box is falling and before
                                     // a contact can be reported.
                                     ctx.run(5);
                                     ctx.world.setColliderEnabled(ground, false);
                                 }}),
    [](const testing::TestParamInfo<DisabledCase>& info) { return std::string(info.param.name); });

TEST(Contacts, reenabledColliderUnderARestingBodyBeginsAgain) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.run(100);
    ctx.world.setColliderEnabled(ground, false);
    // One step with the ground off is enough to end the touch, though the box has hardly had time
    // to drop.
    ctx.step();
    ctx.world.setColliderEnabled(ground, true);
    ctx.run(50);
    EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(box), ground), 2);
}

// Kinematic and static colliders do not meet: a body held kinematic for a while no longer touches the ground.
TEST(Contacts, bodyHeldKinematicAndLetGoBeginsAgain) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.run(100);
    ctx.world.setKinematic(box, true);
    // The held box stays where it lay, so the second event comes from its time as kinematic and
    // not from a bounce.
    ctx.run(5);
    ctx.world.setKinematic(box, false);
    ctx.run(20);
    EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(box), ground), 2);
}

// Bullet reports the compound, not the collider, as the object touched: each foot must still be named.
TEST(Contacts, eachColliderOfABodyIsNamedInItsOwnContact) {
    PhysicsTestContext ctx;
    const BodyId pads = ctx.world.createBody({.type = BodyType::Kinematic});
    const ColliderId leftPad =
        ctx.world.createCollider({.shape = BoxShape{{0.5f, 0.1f, 0.5f}}, .position = {-2.f, 0.f, 0.f}}, pads);
    const ColliderId rightPad =
        ctx.world.createCollider({.shape = BoxShape{{0.5f, 0.1f, 0.5f}}, .position = {2.f, 0.f, 0.f}}, pads);
    // The feet reach down to y = 1 - 0.4 = 0.6 and the pads' tops are at 0.1, so the table drops
    // 0.5 m and lands on both feet.
    const BodyId table = ctx.world.createBody({.position = {0.f, 1.f, 0.f}});
    const ColliderId top =
        ctx.world.createCollider({.shape = BoxShape{{2.5f, 0.1f, 0.5f}}, .position = {0.f, 0.5f, 0.f}}, table);
    const ColliderId leftFoot =
        ctx.world.createCollider({.shape = BoxShape{{0.2f, 0.4f, 0.2f}}, .position = {-2.f, 0.f, 0.f}}, table);
    const ColliderId rightFoot =
        ctx.world.createCollider({.shape = BoxShape{{0.2f, 0.4f, 0.2f}}, .position = {2.f, 0.f, 0.f}}, table);

    ctx.run(100);

    EXPECT_EQ(ctx.contactsBetween(leftFoot, leftPad), 1);
    EXPECT_EQ(ctx.contactsBetween(rightFoot, rightPad), 1);
    EXPECT_EQ(ctx.contacts.size(), 2u);
    // At rest the top's underside is 0.8 m above the pads. Naming it would mean that the body's
    // first collider had been taken for the foot that touched.
    EXPECT_EQ(ctx.contactsBetween(top, leftPad) + ctx.contactsBetween(top, rightPad), 0);
    for (const ContactBegan& contact : ctx.contacts) {
        EXPECT_EQ(contact.bodyA, table);
        EXPECT_EQ(contact.bodyB, pads);
        // The points must match the named pad: a foot reaches 0.2 m to either side of x = -2 or 2,
        // and 0.25 leaves a little slack.
        const float padX = contact.colliderB == leftPad ? -2.f : 2.f;
        for (const PhysicsContact& point : contact.points) EXPECT_NEAR(point.position.x, padX, 0.25f);
    }
}

// A floor made of two triangles spanning x and z in [-size, size] at height y.
MeshShape floorMesh(float size, float y) {
    // Both triangles are wound so that their normals point up, and they share the diagonal from
    // corner 0 to corner 2, the line x = z.
    return {.vertices = {{-size, y, -size}, {size, y, -size}, {size, y, size}, {-size, y, size}},
            .indices = {0, 2, 1, 0, 3, 2}};
}

struct GroundCase {
    const char* name;
    std::function<ColliderId(PhysicsWorld&)> makeGround;  // the collider the ball must land on
};

class BallLandsOn : public testing::TestWithParam<GroundCase> {};

TEST_P(BallLandsOn, groundNamedOnce) {
    PhysicsTestContext ctx;
    const ColliderId ground = GetParam().makeGround(ctx.world);
    // With x = z the ball comes down right on the diagonal shared by the two triangles of
    // floorMesh, and must still be reported as one contact.
    const BodyId ball = ctx.addBody({0.5f, 1.f, 0.5f}, SphereShape{0.25f});

    ctx.run(100);

    ASSERT_EQ(ctx.contacts.size(), 1u);
    EXPECT_EQ(ctx.contacts[0].colliderA, ctx.colliderOf(ball));
    EXPECT_EQ(ctx.contacts[0].colliderB, ground);
    EXPECT_EQ(ctx.contacts[0].bodyB, ctx.world.colliderBody(ground));
    EXPECT_NEAR(ctx.world.bodyPose(ball).position.y, 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, BallLandsOn,
    testing::Values(
        GroundCase{"staticBox",
                   [](PhysicsWorld& w) {
                       return w.createCollider({.shape = BoxShape{{5.f, 0.5f, 5.f}}, .position = {0.f, -0.5f, 0.f}});
                   }},
        GroundCase{"staticMesh", [](PhysicsWorld& w) { return w.createCollider({.shape = floorMesh(5.f, 0.f)}); }},
        GroundCase{"meshBesideABoxOnAKinematicBody",
                   [](PhysicsWorld& w) {
                       // The box covers x from -6 to -4 and the mesh from -2 to 2, so the ball at
                       // x = 0.5 can touch the mesh alone. Naming the box would be a mix-up within
                       // the body.
                       const BodyId holder = w.createBody({.type = BodyType::Kinematic});
                       w.createCollider({.shape = BoxShape{{1.f, 0.5f, 1.f}}, .position = {-5.f, -0.5f, 0.f}}, holder);
                       return w.createCollider({.shape = floorMesh(2.f, 0.f)}, holder);
                   }},
        GroundCase{"secondOfTwoMeshesOnAKinematicBody",
                   [](PhysicsWorld& w) {
                       const BodyId holder = w.createBody({.type = BodyType::Kinematic});
                       // This mesh covers x from -8 to -4, away from the ball, so the contact must
                       // name the second mesh and not the first.
                       w.createCollider({.shape = floorMesh(2.f, 0.f), .position = {-6.f, 0.f, 0.f}}, holder);
                       return w.createCollider({.shape = floorMesh(2.f, 0.f)}, holder);
                   }}),
    [](const testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

// A floor of n x n cells of `cell` metres, two triangles a cell, centred on the origin at y = 0.
MeshShape gridMesh(int n, float cell) {
    MeshShape mesh;
    // Lays out (n + 1) x (n + 1) corners, z running fastest. n / 2 is an integer division, so the
    // floor is centred for an even n: 20 cells of 1 m span -10 to 10.
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            mesh.vertices.push_back({static_cast<float>(i - n / 2) * cell, 0.f, static_cast<float>(j - n / 2) * cell});
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // a is the cell's corner, b its neighbour in z, c its neighbour in x and d the one
            // opposite. For n = 20, i = 1 and j = 2 they are 23, 24, 44 and 45. Both triangles are
            // wound to face up.
            const uint32_t a = static_cast<uint32_t>(i * (n + 1) + j), b = a + 1, c = a + static_cast<uint32_t>(n) + 1,
                           d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
    return mesh;
}

struct MovingCase {
    const char* name;
    bool meshFloor;
    ColliderShape shape;
    float halfHeight;  // of the shape, to rest it on the floor
};

class MovingOverTheFloor : public testing::TestWithParam<MovingCase> {};

// Sliding and rolling over seams make Bullet drop and find the contact again within a hair's breadth.
TEST_P(MovingOverTheFloor, staysOneContact) {
    const MovingCase c = GetParam();
    PhysicsTestContext ctx;
    const ColliderId floor = c.meshFloor ? ctx.world.createCollider({.shape = gridMesh(20, 1.f)}) : ctx.addGround();
    const BodyId body = ctx.addBody({-5.f, c.halfHeight, 0.3f}, c.shape);
    // Lets the first contact begin before the push, so that the single event allowed below is
    // already spent when the body starts to move.
    ctx.run(20);
    ctx.world.setVelocity(body, {5.f, 0.f, 0.6f});

    // Even unslowed, 5 m/s over 150 steps of 0.02 s is 15 m, from x = -5 to 10, which is the edge
    // of the mesh, so the body does not run off it early.
    ctx.run(150);

    EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(body), floor), 1);
    // Guards against an empty pass: a body that stuck where it started would keep one contact too.
    EXPECT_GT(ctx.world.bodyPose(body).position.x, -4.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingOverTheFloor,
                         testing::Values(MovingCase{"boxSlidingOnABox", false, BoxShape{{0.5f, 0.5f, 0.5f}}, 0.5f},
                                         MovingCase{"boxSlidingOnAMesh", true, BoxShape{{0.5f, 0.5f, 0.5f}}, 0.5f},
                                         MovingCase{"ballRollingOnAMesh", true, SphereShape{0.3f}, 0.3f}),
                         [](const testing::TestParamInfo<MovingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toval
