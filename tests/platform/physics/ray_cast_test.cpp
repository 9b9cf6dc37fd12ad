/*
 * Checks what rays report from a PhysicsWorld: the nearest solid collider, its body, the hit
 * point, the normal and the distance. The tests aim at shapes whose surfaces can be worked out by
 * hand and compare within small tolerances. World-wide casts skip triggers and disabled colliders,
 * while casts against one named collider see it even if it is a trigger. The last test switches a
 * mesh between its triangles and its convex hull and uses rays to see which shape is in force.
 */
#include <cmath>

#include "physics_test_context.h"

namespace toval {
namespace {

constexpr glm::vec3 kAlongX{1.f, 0.f, 0.f};

// Adds a unit cube without a body, centred on the x axis, so a ray along +x from the origin meets
// it at x - 0.5.
ColliderId addCrate(PhysicsWorld& world, float x, bool trigger = false) {
    return world.createCollider(
        {.shape = BoxShape{{0.5f, 0.5f, 0.5f}}, .position = {x, 0.f, 0.f}, .isTrigger = trigger});
}

TEST(RayCast, hitsTheNearestColliderOnItsFace) {
    PhysicsWorld world;
    // The farther crate is created first, so returning the first collider made would fail the
    // test.
    addCrate(world, 10.f);
    const ColliderId near = addCrate(world, 5.f);

    // The direction has length 3 on purpose. The expected distance of 4.5 (5 - 0.5) is in world
    // units, so the direction's length must not scale the result.
    const std::optional<RayHit> hit = world.rayCast({0.f, 0.2f, 0.f}, {3.f, 0.f, 0.f}, 100.f);

    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_TRUE(hit->body.isNull());
    expectNear(hit->point, {4.5f, 0.2f, 0.f}, 1e-3f);
    expectNear(hit->normal, {-1.f, 0.f, 0.f}, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

struct LengthCase {
    float maxDistance;
    bool hits;
};

class RayLength : public testing::TestWithParam<LengthCase> {};

// The crate's near face is at 4.5, so a limit of 4.4 falls short and 4.6 reaches it. Zero and
// negative limits hit nothing, and an infinite limit is accepted.
TEST_P(RayLength, endsAtItsLimit) {
    PhysicsWorld world;
    addCrate(world, 5.f);
    EXPECT_EQ(world.rayCast({0.f, 0.f, 0.f}, kAlongX, GetParam().maxDistance).has_value(), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Limits, RayLength,
                         testing::Values(LengthCase{4.4f, false}, LengthCase{4.6f, true}, LengthCase{0.f, false},
                                         LengthCase{-1.f, false}, LengthCase{INFINITY, true}));

// Both obstacles are nearer than the target, so the distance of 5.5 (6 - 0.5) is reached only if
// the ray ignores each of them.
TEST(RayCast, passesThroughTriggersAndDisabledColliders) {
    PhysicsWorld world;
    addCrate(world, 2.f, true);
    const ColliderId off = addCrate(world, 4.f);
    world.setColliderEnabled(off, false);
    const ColliderId target = addCrate(world, 6.f);

    const std::optional<RayHit> hit = world.rayCast({0.f, 0.f, 0.f}, kAlongX, 100.f);

    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, target);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

// A zero vector cannot be normalised: dividing by its length would give NaN. The world has to
// answer with no hit instead.
TEST(RayCast, zeroDirectionHitsNothing) {
    PhysicsWorld world;
    addCrate(world, 0.f);
    EXPECT_FALSE(world.rayCast({0.f, 5.f, 0.f}, {0.f, 0.f, 0.f}, 100.f));
}

// A body's colliders are parts of one Bullet shape; the ray must still name the part it hit.
TEST(RayCast, namesThePartOfABodyItHits) {
    PhysicsWorld world;
    const BodyId body = world.createBody({.type = BodyType::Kinematic, .position = {5.f, 0.f, 0.f}});
    // The quarter turn swaps the box's x and y half extents, so in the world it spans x 4.75 to
    // 5.25 and y 1 to 3.
    const glm::quat quarterTurnZ = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
    const ColliderId upper = world.createCollider(
        {.shape = BoxShape{{1.f, 0.25f, 0.25f}}, .position = {0.f, 2.f, 0.f}, .rotation = quarterTurnZ}, body);
    const ColliderId lower = world.createCollider({.shape = SphereShape{0.5f}}, body);
    // The triangle lies in the body's x = 0 plane, which is x = 5 in the world, between y = -3 and
    // -1. Its index order gives a normal along -x, towards the ray's start.
    const ColliderId plate = world.createCollider(
        {.shape = MeshShape{.vertices = {{0.f, -3.f, -1.f}, {0.f, -3.f, 1.f}, {0.f, -1.f, 0.f}}, .indices = {0, 1, 2}}},
        body);

    // Each ray's height lies within one part only: 2.5 in the box, 0 in the sphere and -2 in the
    // triangle.
    const std::optional<RayHit> upperHit = world.rayCast({0.f, 2.5f, 0.f}, kAlongX, 100.f);
    const std::optional<RayHit> lowerHit = world.rayCast({0.f, 0.f, 0.f}, kAlongX, 100.f);
    const std::optional<RayHit> plateHit = world.rayCast({0.f, -2.f, 0.f}, kAlongX, 100.f);

    ASSERT_TRUE(upperHit && lowerHit && plateHit);
    EXPECT_EQ(upperHit->collider, upper);
    EXPECT_EQ(upperHit->body, body);
    EXPECT_NEAR(upperHit->point.x, 4.75f, 1e-3f);  // the turned box is 0.5 wide along x
    EXPECT_EQ(lowerHit->collider, lower);
    EXPECT_NEAR(lowerHit->point.x, 4.5f, 1e-3f);
    EXPECT_EQ(plateHit->collider, plate);
    EXPECT_NEAR(plateHit->point.x, 5.f, 1e-3f);
    expectNear(plateHit->normal, {-1.f, 0.f, 0.f}, 1e-3f);
}

// The game casts rays between steps, against bodies that moved in the last one.
TEST(RayCast, findsBodiesWhereTheLastStepLeftThem) {
    PhysicsTestContext ctx;
    const BodyId ball = ctx.addBody({0.f, 10.f, 0.f}, SphereShape{0.5f});
    const BodyId lift = ctx.addBody({0.f, 0.f, 5.f}, SphereShape{0.5f}, {.type = BodyType::Kinematic});
    ctx.run(30);
    // The lift jumps from y = 0 to 3, more than its radius of 0.5, so a ray at y = 3 would miss it
    // if the cast still used the old place.
    ctx.world.setBodyPose(lift, {0.f, 3.f, 5.f}, {1.f, 0.f, 0.f, 0.f});
    ctx.step();
    // The height is read back from the pose, so the test need not work out how far the ball has
    // fallen.
    const float y = ctx.world.bodyPose(ball).position.y;

    const std::optional<RayHit> ballHit = ctx.world.rayCast({-5.f, y, 0.f}, kAlongX, 100.f);
    const std::optional<RayHit> liftHit = ctx.world.rayCast({-5.f, 3.f, 5.f}, kAlongX, 100.f);

    ASSERT_TRUE(ballHit && liftHit);
    EXPECT_EQ(ballHit->body, ball);
    EXPECT_NEAR(ballHit->point.x, -0.5f, 1e-3f);
    EXPECT_EQ(liftHit->body, lift);
    EXPECT_NEAR(liftHit->point.x, -0.5f, 1e-3f);
}

// The crate at x = 3 stands in the way but must not block a cast that names the button behind it.
TEST(RayCastCollider, seesOnlyItsColliderTriggerOrNot) {
    PhysicsWorld world;
    const ColliderId front = addCrate(world, 3.f);
    const ColliderId button = addCrate(world, 6.f, true);

    const std::optional<RayHit> hit = world.rayCastCollider(button, {0.f, 0.f, 0.f}, kAlongX, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, button);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    expectNear(hit->normal, {-1.f, 0.f, 0.f}, 1e-3f);

    // The three misses have different causes: the ray passes above the crate's top at 0.5, the
    // limit of 5 ends before the face at 5.5, and the collider is disabled.
    EXPECT_FALSE(world.rayCastCollider(front, {0.f, 2.f, 0.f}, kAlongX, 100.f));
    EXPECT_FALSE(world.rayCastCollider(button, {0.f, 0.f, 0.f}, kAlongX, 5.f));
    world.setColliderEnabled(button, false);
    EXPECT_FALSE(world.rayCastCollider(button, {0.f, 0.f, 0.f}, kAlongX, 100.f));
}

TEST(RayCastCollider, findsAColliderOfABodyWhereTheBodyIs) {
    PhysicsWorld world;
    const BodyId body = world.createBody({.type = BodyType::Kinematic, .position = {0.f, 0.f, 8.f}});
    world.createCollider({.shape = SphereShape{0.5f}}, body);
    // The offset is relative to the body, so the sphere's centre is (3, 0, 8) in the world and its
    // near point is at z = 7.5.
    const ColliderId side = world.createCollider({.shape = SphereShape{0.5f}, .position = {3.f, 0.f, 0.f}}, body);

    const std::optional<RayHit> hit = world.rayCastCollider(side, {3.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f);

    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, body);
    expectNear(hit->point, {3.f, 0.f, 7.5f}, 1e-3f);
}

// A V-shaped trough: its triangles leave the middle open, its hull fills it up to the rim.
TEST(MeshShape, madeConvexAtRunTimeFillsItsHollow) {
    PhysicsWorld world;
    const MeshShape trough{
        .vertices =
            {{-1.f, 1.f, -1.f}, {-1.f, 1.f, 1.f}, {0.f, 0.f, -1.f}, {0.f, 0.f, 1.f}, {1.f, 1.f, -1.f}, {1.f, 1.f, 1.f}},
        .indices = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}};
    const ColliderId mesh = world.createCollider({.shape = trough});
    const glm::vec3 above{0.f, 5.f, 0.f};
    const glm::vec3 down{0.f, -1.f, 0.f};

    // The ray falls on the crease at x = 0, y = 0, an edge that both sides of the trough share.
    const std::optional<RayHit> open = world.rayCast(above, down, 10.f);
    world.setColliderConvex(mesh, true);
    const std::optional<RayHit> filled = world.rayCast(above, down, 10.f);
    // Switching back must bring the triangles back under the same collider id, so the hull cannot
    // replace the mesh data for good.
    world.setColliderConvex(mesh, false);
    const std::optional<RayHit> openAgain = world.rayCast(above, down, 10.f);

    ASSERT_TRUE(open && filled && openAgain);
    EXPECT_NEAR(open->point.y, 0.f, 1e-3f);
    EXPECT_NEAR(filled->point.y, 1.f, 0.01f);
    EXPECT_NEAR(openAgain->point.y, 0.f, 1e-3f);
    EXPECT_EQ(filled->collider, mesh);
}

}  // namespace
}  // namespace toval
