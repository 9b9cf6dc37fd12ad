/*
 * Checks that bad collider and body definitions are refused and that unusual but usable ones are
 * accepted. The same definition goes two ways: to checkColliderDef or checkBodyDef, whose message
 * must name the problem, and to PhysicsWorld, which must answer with a null id. An empty message
 * means that nothing is wrong. The last test goes on to step a world, to show that a box without
 * thickness still works as a floor.
 */
#include <cmath>
#include <string>

#include "physics_test_context.h"

namespace toval {
namespace {

struct BadCollider {
    ColliderDef def;
    const char* problem;  // a part of the message that names it
};

class BadColliderDef : public testing::TestWithParam<BadCollider> {};

TEST_P(BadColliderDef, isNamedAndRefused) {
    PhysicsWorld world;
    const std::string message = checkColliderDef(GetParam().def);
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    EXPECT_TRUE(world.createCollider(GetParam().def).isNull());
}

const MeshShape kTriangle{.vertices = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, .indices = {0, 1, 2}};

// Keeps the three good vertices of kTriangle and swaps the indices, so that the indices alone are
// at fault.
MeshShape withIndices(std::vector<uint32_t> indices) {
    MeshShape mesh = kTriangle;
    mesh.indices = std::move(indices);
    return mesh;
}

// Fields left out keep their defaults, which are valid, so one thing is wrong in each case. The
// NaN cases match the field's name without a value. Positions in the mesh messages count from 0:
// index 7 in {0, 1, 7} is at position 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadColliderDef,
    testing::Values(BadCollider{{.shape = BoxShape{{1.f, -1.f, 1.f}}}, "box half extents (1, -1, 1)"},
                    BadCollider{{.shape = BoxShape{{1.f, NAN, 1.f}}}, "box half extents"},
                    BadCollider{{.shape = SphereShape{-0.5f}}, "sphere radius -0.5"},
                    BadCollider{{.shape = SphereShape{INFINITY}}, "sphere radius inf"},
                    BadCollider{{.shape = CapsuleShape{.radius = -1.f}}, "capsule radius -1"},
                    BadCollider{{.shape = CapsuleShape{.height = NAN}}, "capsule height"},
                    BadCollider{{.shape = MeshShape{}}, "mesh has no triangles"},
                    BadCollider{{.shape = withIndices({0, 1})}, "2 indices, not a multiple of 3"},
                    BadCollider{{.shape = withIndices({0, 1, 7})}, "index 7 at position 2 is past the 3 vertices"},
                    BadCollider{
                        {.shape = MeshShape{.vertices = {{0.f, 0.f, 0.f}, {INFINITY, 0.f, 0.f}, {0.f, 1.f, 0.f}},
                                            .indices = {0, 1, 2}}},
                        "mesh vertex 1"},
                    BadCollider{{.position = {0.f, NAN, 0.f}}, "position"},
                    BadCollider{{.rotation = {0.f, 0.f, 0.f, 0.f}}, "rotation"},
                    BadCollider{{.scale = {1.f, INFINITY, 1.f}}, "scale"}));

struct BadBody {
    BodyDef def;
    const char* problem;
};

class BadBodyDef : public testing::TestWithParam<BadBody> {};

TEST_P(BadBodyDef, isNamedAndRefused) {
    PhysicsWorld world;
    const std::string message = checkBodyDef(GetParam().def);
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    EXPECT_TRUE(world.createBody(GetParam().def).isNull());
}

// A mass of 0 is refused along with NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBodyDef,
    testing::Values(BadBody{{.mass = 0.f}, "mass 0 is not above 0"}, BadBody{{.mass = NAN}, "mass"},
                    BadBody{{.linearDrag = -1.f}, "linear drag -1"}, BadBody{{.angularDrag = INFINITY}, "angular drag"},
                    BadBody{{.tip = {NAN, 0.f, 0.f}}, "tip"}, BadBody{{.position = {INFINITY, 0.f, 0.f}}, "position"},
                    BadBody{{.rotation = {0.f, 0.f, 0.f, 0.f}}, "rotation"}));

// The limits of what is accepted: sizes of 0 pass where negative ones are refused, a scale may be
// negative or 0, and a capsule may have a height of 0.2 below its diameter of 1.
TEST(GoodDefs, haveNoProblemIncludingZeroSizes) {
    PhysicsWorld world;
    for (const ColliderDef& def :
         {ColliderDef{}, ColliderDef{.shape = BoxShape{{1.f, 0.f, 1.f}}}, ColliderDef{.shape = SphereShape{0.f}},
          ColliderDef{.shape = kTriangle, .scale = {-1.f, 0.f, 2.f}},
          ColliderDef{.shape = CapsuleShape{.radius = 0.5f, .height = 0.2f, .axis = CapsuleAxis::Z}}}) {
        EXPECT_EQ(checkColliderDef(def), "");
        EXPECT_FALSE(world.createCollider(def).isNull());
    }
    EXPECT_EQ(checkBodyDef({}), "");
}

TEST(GoodDefs, zeroThicknessBoxStillStopsABody) {
    PhysicsTestContext ctx;
    // The sheet lies at y = 0 with no thickness, so a box of half height 0.5 resting on it has its
    // centre at 0.5.
    const ColliderId sheet = ctx.world.createCollider({.shape = BoxShape{{5.f, 0.f, 5.f}}});
    const BodyId box = ctx.addBody({0.f, 1.f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.run(100);
    EXPECT_EQ(ctx.contactsBetween(sheet, ctx.colliderOf(box)), 1);
    EXPECT_NEAR(ctx.world.bodyPose(box).position.y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace toval
