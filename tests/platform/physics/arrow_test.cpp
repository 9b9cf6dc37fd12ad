#include <cmath>
#include <string>
#include <tuple>

#include <glm/gtx/quaternion.hpp>

#include "physics_test_context.h"

namespace toval {
namespace {

enum class ArrowShape { ThinBox, Capsule };
enum class BoardHolder { None, KinematicBody, MovingKinematicBody };

using ArrowCase = std::tuple<float, ArrowShape, BoardHolder>;  // speed (m/s), arrow shape, board holder

std::string caseName(const testing::TestParamInfo<ArrowCase>& info) {
    const auto [speed, shape, holder] = info.param;
    const char* board = holder == BoardHolder::None            ? "_staticBoard"
                        : holder == BoardHolder::KinematicBody ? "_kinematicBoard"
                                                               : "_movingKinematicBoard";
    return std::to_string(static_cast<int>(speed)) + "ms_" + (shape == ArrowShape::ThinBox ? "box" : "capsule") + board;
}

constexpr glm::vec3 kTip{0.3f, 0.f, 0.f};
constexpr float kBoardFace = 9.975f;  // the near face of a 0.05 thick board centred at x = 10

class ArrowHitsThinBoard : public testing::TestWithParam<ArrowCase> {};

// A 0.6 m arrow along +x, shot at a board 0.05 m thin: it must never pass through, whatever its speed, and
// it sticks where its tip meets the board, as the arrow does when its contact begins.
TEST_P(ArrowHitsThinBoard, reportsOneContactOnTheFaceAndStopsWithItsTipThere) {
    const auto [speed, arrowShape, boardHolder] = GetParam();
    PhysicsTestContext ctx;
    ColliderDef board{.shape = BoxShape{{0.025f, 3.f, 3.f}}};
    BodyId holder;
    if (boardHolder != BoardHolder::None) {
        holder = ctx.world.createBody({.type = BodyType::Kinematic, .position = {10.f, 1.f, 0.f}});
    } else {
        board.position = {10.f, 1.f, 0.f};
    }
    const ColliderId boardId = ctx.world.createCollider(board, holder);

    const BodyId arrow = ctx.world.createBody({.continuous = true, .tip = kTip, .position = {0.f, 1.f, 0.f}});
    const ColliderShape shape =
        arrowShape == ArrowShape::ThinBox
            ? ColliderShape{BoxShape{{0.3f, 0.01f, 0.01f}}}
            : ColliderShape{CapsuleShape{.radius = 0.01f, .height = 0.6f, .axis = CapsuleAxis::X}};
    const ColliderId arrowId = ctx.world.createCollider({.shape = shape}, arrow);
    ctx.world.setVelocity(arrow, {speed, 0.f, 0.f});

    const int expectedHitStep =
        static_cast<int>(std::ceil((kBoardFace - kTip.x) / (speed * PhysicsTestContext::kStep)));
    int hitStep = -1;
    for (int step = 1; step <= 100; ++step) {
        if (boardHolder == BoardHolder::MovingKinematicBody)  // a target sliding along its path
            ctx.world.setBodyPose(holder, {10.f, 1.f, 0.06f * static_cast<float>(step)}, {1.f, 0.f, 0.f, 0.f});
        ctx.step();
        if (hitStep < 0 && !ctx.contacts.empty()) {
            hitStep = step;
            ctx.world.setKinematic(arrow, true);
        }
    }

    ASSERT_EQ(ctx.contacts.size(), 1u);
    EXPECT_EQ(hitStep, expectedHitStep);
    const ContactBegan& contact = ctx.contacts[0];
    EXPECT_EQ(contact.colliderA, arrowId);
    EXPECT_EQ(contact.bodyA, arrow);
    EXPECT_EQ(contact.colliderB, boardId);
    EXPECT_EQ(contact.bodyB, holder);
    ASSERT_FALSE(contact.points.empty());
    EXPECT_NEAR(contact.points[0].position.x, kBoardFace, 1e-3f);
    expectNear(contact.points[0].normal, {-1.f, 0.f, 0.f}, 1e-3f);

    const Pose pose = ctx.world.bodyPose(arrow);
    const glm::vec3 tip = pose.position + pose.rotation * kTip;
    EXPECT_NEAR(tip.x, kBoardFace, 1e-3f);
    expectNear(tip, contact.points[0].position, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, ArrowHitsThinBoard,
    testing::Combine(testing::Values(20.f, 50.f, 80.f), testing::Values(ArrowShape::ThinBox, ArrowShape::Capsule),
                     testing::Values(BoardHolder::None, BoardHolder::KinematicBody, BoardHolder::MovingKinematicBody)),
    caseName);

// Nothing sticks this arrow: it must still stay on the near side of the board, sliding down its face.
TEST(ArrowLeftAlone, staysOnTheNearSideAndBeginsOnce) {
    PhysicsTestContext ctx;
    const ColliderId board =
        ctx.world.createCollider({.shape = BoxShape{{0.025f, 3.f, 3.f}}, .position = {10.f, 1.f, 0.f}});
    const BodyId arrow = ctx.world.createBody({.continuous = true, .tip = kTip, .position = {0.f, 1.f, 0.f}});
    ctx.world.createCollider({.shape = BoxShape{{0.3f, 0.01f, 0.01f}}}, arrow);
    ctx.world.setVelocity(arrow, {80.f, 0.f, 0.f});

    for (int step = 0; step < 60; ++step) {
        ctx.step();
        const Pose pose = ctx.world.bodyPose(arrow);
        EXPECT_LE((pose.position + pose.rotation * kTip).x, kBoardFace + 0.01f) << step;
    }
    EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(arrow), board), 1);
    // The arrow started at y = 1, so this shows that it slides down the face and does not hang
    // there.
    EXPECT_LT(ctx.world.bodyPose(arrow).position.y, 0.5f);
}

// A shot turned 11.4 degrees left at a melon, as a level plays it: the step before the hit ends with the
// tip 5 mm short of the skin and the arrow's edge nearer still, so the solver stops the arrow in the gap
// before the tip's path reaches the skin. That stop is where their contact begins.
TEST(ArrowStoppedShortOfAMelon, beginsItsContactWhereTheSolverStopsIt) {
    PhysicsTestContext ctx;
    const ColliderId melon = ctx.world.createCollider({.shape = SphereShape{0.5f}, .position = {10.f, 1.9f, -3.6f}});
    const glm::vec3 direction = glm::normalize(glm::vec3(0.98027f, 0.f, -0.19766f));
    const glm::vec3 velocity = direction * 30.f;
    const glm::vec3 shortOfTheSkin{9.217256f, 1.830004f, -3.434559f};
    const BodyId arrow =
        ctx.world.createBody({.useGravity = false,
                              .continuous = true,
                              .tip = kTip,
                              .position = shortOfTheSkin - velocity * (10.f * PhysicsTestContext::kStep),
                              .rotation = glm::rotation(glm::vec3(1.f, 0.f, 0.f), direction)});
    ctx.world.createCollider({.shape = BoxShape{{0.3f, 0.015f, 0.015f}}}, arrow);
    ctx.world.setVelocity(arrow, velocity);

    ctx.run(12);

    EXPECT_EQ(ctx.contactsBetween(ctx.colliderOf(arrow), melon), 1);
}

}  // namespace
}  // namespace toval
