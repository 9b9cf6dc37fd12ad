/*
 * Checks that a PhysicsWorld keeps its promises when objects are destroyed, moved between bodies
 * or changed in the middle of reading events. Stale ids must reach nothing, even after their slot
 * is taken again, and the event lists must hold still until the next step. Other tests follow
 * colliders as they leave or join a body and check their bounds. The last part runs one busy scene
 * twice in fresh worlds and compares everything it recorded bit for bit.
 */
#include <cstring>

#include "physics_test_context.h"

namespace toval {
namespace {

TEST(StaleIds, failTheValidityTestAndReachNothing) {
    PhysicsWorld world;
    const BodyId old = world.createBody({.useGravity = false});
    const ColliderId oldCollider = world.createCollider({}, old);
    // The collider goes first, because destroying a body does not destroy its colliders: they stay
    // behind as static ones.
    world.destroyCollider(oldCollider);
    world.destroyBody(old);
    const BodyId fresh = world.createBody({.useGravity = false, .userData = 7});
    const ColliderId freshCollider = world.createCollider({.userData = 9}, fresh);

    // The new body must take the old one's slot, or the checks below would not show that an old id
    // is told apart from a new id with the same index.
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_FALSE(world.isValid(old));
    EXPECT_FALSE(world.isValid(oldCollider));
    EXPECT_TRUE(world.isValid(fresh));
    EXPECT_TRUE(world.isValid(freshCollider));
    EXPECT_FALSE(world.isValid(BodyId{}));
    // Calls through the old ids must be ignored, including a second destroyBody. Going by the
    // index alone, they would move, disable or destroy the new objects, which the checks below
    // would catch.
    world.setVelocity(old, {5.f, 0.f, 0.f});
    world.setBodyPose(old, {9.f, 9.f, 9.f}, {1.f, 0.f, 0.f, 0.f});
    world.setColliderEnabled(oldCollider, false);
    world.destroyBody(old);
    EXPECT_EQ(world.velocity(fresh), glm::vec3(0.f));
    EXPECT_EQ(world.bodyPose(fresh).position, glm::vec3(0.f));
    EXPECT_TRUE(world.isColliderEnabled(freshCollider));
    EXPECT_EQ(world.bodyUserData(fresh), 7u);
    EXPECT_EQ(world.colliderUserData(freshCollider), 9u);
    EXPECT_EQ(world.bodyUserData(old), 0u);
    // A stale body id gives no collider at all. It is not treated like a null body, which would
    // make a static collider.
    EXPECT_TRUE(world.createCollider({}, old).isNull());
}

// What an object's scripts do when its contact begins: destroy things, spawn things, switch things, all
// while the list of this step's contacts is still being read.
TEST(EventHandling, destroyingAndCreatingWhileReadingEventsIsSafe) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    const ColliderId zone = ctx.world.createCollider(
        {.shape = BoxShape{{10.f, 1.f, 10.f}}, .position = {0.f, 1.f, 0.f}, .isTrigger = true});
    for (int i = 0; i < 6; ++i) ctx.addBody({2.f * static_cast<float>(i), 3.f, 0.f}, BoxShape{{0.4f, 0.4f, 0.4f}});

    int handled = 0;
    for (int step = 0; step < 200; ++step) {
        ctx.world.step(PhysicsTestContext::kStep);
        // This reference is held while bodies and colliders are destroyed and created below, so
        // those calls must not add to the list, shrink it or move it.
        const std::vector<ContactBegan>& began = ctx.world.contactsBegan();
        const size_t count = began.size();
        for (const ContactBegan& contact : began) {
            ASSERT_FALSE(contact.points.empty());
            // An earlier contact of the same step may already have destroyed this body, as one
            // body can appear in several contacts.
            if (!ctx.world.isValid(contact.bodyA)) continue;
            // Colliders left alive here would outlive the body as static ones and pile up on the
            // ground.
            for (ColliderId collider : ctx.world.bodyColliders(contact.bodyA)) ctx.world.destroyCollider(collider);
            ctx.world.destroyBody(contact.bodyA);
            // Each replacement falls through the zone to the ground in turn, so events keep coming
            // after the first six boxes are gone.
            ctx.addBody({0.f, 6.f, 5.f}, SphereShape{0.3f});
            ++handled;
        }
        for (const TriggerEntered& entered : ctx.world.triggersEntered()) {
            // The loop above may have destroyed this body already, in which case its id is stale
            // and the calls must do nothing.
            ctx.world.setKinematic(entered.otherBody, true);
            ctx.world.setKinematic(entered.otherBody, false);
            ctx.world.setColliderEnabled(entered.trigger, false);
            ctx.world.setColliderEnabled(entered.trigger, true);
        }
        EXPECT_EQ(ctx.world.contactsBegan().size(), count);
        // Removing the ground halfway also takes away a collider that bodies may be resting on at
        // that moment.
        if (step == 100) ctx.world.destroyCollider(ground);
    }
    EXPECT_GE(handled, 6);
    EXPECT_TRUE(ctx.world.isValid(zone));
}

TEST(EventHandling, eventsOfDestroyedCollidersTestInvalid) {
    PhysicsTestContext ctx;
    const ColliderId ground = ctx.addGround();
    // The box's underside is at -0.05, already 5 cm inside the ground, so the very first step
    // reports the contact.
    const BodyId box = ctx.addBody({0.f, 0.45f, 0.f}, BoxShape{{0.5f, 0.5f, 0.5f}});
    ctx.world.step(PhysicsTestContext::kStep);
    ASSERT_EQ(ctx.world.contactsBegan().size(), 1u);

    ctx.world.destroyCollider(ground);
    // The collider is looked up through the body, so this has to come before the body is
    // destroyed.
    ctx.world.destroyCollider(ctx.colliderOf(box));
    ctx.world.destroyBody(box);

    // The event stays in the list after its objects are gone. A reader has to test the ids before
    // using them, and the next step replaces the list.
    const ContactBegan& contact = ctx.world.contactsBegan()[0];
    EXPECT_FALSE(ctx.world.isValid(contact.colliderA));
    EXPECT_FALSE(ctx.world.isValid(contact.colliderB));
    EXPECT_FALSE(ctx.world.isValid(contact.bodyA));
    ctx.world.step(PhysicsTestContext::kStep);
    EXPECT_TRUE(ctx.world.contactsBegan().empty());
}

// The body is turned by 1 radian, which puts the collider's offset of 2 along z at about (6.68, 0,
// 1.08) in the world. Keeping only the offset, or forgetting the turn, would give another place.
TEST(Colliders, outliveTheirBodyAsStaticCollidersWhereTheyWere) {
    PhysicsWorld world;
    const BodyId body =
        world.createBody({.position = {5.f, 0.f, 0.f}, .rotation = glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f))});
    const ColliderId collider = world.createCollider({.shape = SphereShape{0.5f}, .position = {0.f, 0.f, 2.f}}, body);
    const Pose before = world.colliderWorldPose(collider);

    world.destroyBody(body);

    EXPECT_TRUE(world.isValid(collider));
    EXPECT_TRUE(world.colliderBody(collider).isNull());
    expectNear(world.colliderWorldPose(collider).position, before.position, 1e-5f);
    // The ray checks that the collider can also be hit at that place, not only that its reported
    // pose is right.
    const std::optional<RayHit> hit = world.rayCast(before.position + glm::vec3(0.f, 5.f, 0.f), {0.f, -1.f, 0.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
    EXPECT_TRUE(hit->body.isNull());
}

TEST(Colliders, movedOntoABodyKeepTheirPlaceAndThenFollowIt) {
    PhysicsWorld world;
    const ColliderId collider = world.createCollider({.shape = SphereShape{0.5f}, .position = {1.f, 2.f, 3.f}});
    const BodyId body = world.createBody({.useGravity = false, .position = {1.f, 0.f, 0.f}});

    // Attaching keeps the world pose, so the pose relative to the body has to become (0, 2, 3).
    world.setColliderBody(collider, body);
    EXPECT_EQ(world.colliderBody(collider), body);
    ASSERT_EQ(world.bodyColliders(body).size(), 1u);
    expectNear(world.colliderWorldPose(collider).position, {1.f, 2.f, 3.f}, 1e-6f);

    world.setVelocity(body, {0.f, 0.f, 5.f});
    world.step(0.1f);
    expectNear(world.colliderWorldPose(collider).position, {1.f, 2.f, 3.5f}, 1e-5f);

    // A null body detaches the collider where it stands. The body moves on by another 0.5 in the
    // next step, and the collider must stay at z = 3.5.
    world.setColliderBody(collider, {});
    EXPECT_TRUE(world.bodyColliders(body).empty());
    world.step(0.1f);
    expectNear(world.colliderWorldPose(collider).position, {1.f, 2.f, 3.5f}, 1e-5f);
}

TEST(Colliders, reportTheirBoundsAndBelongToTheirBodyInOrder) {
    PhysicsWorld world;
    const BodyId body = world.createBody({.type = BodyType::Kinematic, .position = {0.f, 1.f, 0.f}});
    const ColliderId first =
        world.createCollider({.shape = BoxShape{{1.f, 0.25f, 0.5f}},
                              .position = {2.f, 0.f, 0.f},
                              .rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f))},
                             body);
    // A sphere cannot be stretched, so its largest scale counts: radius 1 times 3, around the body
    // at y = 1, gives y -2 to 4. Being disabled removes neither its bounds nor its place in the
    // body's list.
    const ColliderId second =
        world.createCollider({.shape = SphereShape{1.f}, .scale = {1.f, 3.f, 2.f}, .enabled = false}, body);

    EXPECT_EQ(world.bodyColliders(body), (std::vector<ColliderId>{first, second}));
    // The quarter turn makes the half extents (0.25, 1, 0.5) around the world centre (2, 1, 0).
    const Aabb box = world.colliderAabb(first);
    expectNear(box.min, {1.75f, 0.f, -0.5f}, 1e-4f);
    expectNear(box.max, {2.25f, 2.f, 0.5f}, 1e-4f);
    const Aabb ball = world.colliderAabb(second);
    expectNear(ball.min, {-3.f, -2.f, -3.f}, 1e-4f);
    expectNear(ball.max, {3.f, 4.f, 3.f}, 1e-4f);

    // The scale acts along the box's own x axis, which now points up: the half height becomes 2
    // and the top 1 + 2 = 3, while the width along x stays the same.
    world.setColliderScale(first, {2.f, 1.f, 1.f});
    expectNear(world.colliderAabb(first).max, {2.25f, 3.f, 0.5f}, 1e-4f);
}

// Everything the scripts can see of a run: where the bodies are, how they move and what they met.
std::vector<float> runScene() {
    PhysicsTestContext ctx;
    ctx.addGround();
    ctx.world.createCollider({.shape = BoxShape{{0.025f, 2.f, 2.f}}, .position = {12.f, 1.f, 0.f}});
    ctx.world.createCollider({.shape = BoxShape{{1.f, 1.f, 1.f}}, .position = {6.f, 1.f, 0.f}, .isTrigger = true});
    std::vector<BodyId> bodies;
    // Boxes and spheres alternate in a leaning column, each shifted a little, so they can fall
    // onto one another and not only onto the ground.
    for (int i = 0; i < 5; ++i)
        bodies.push_back(
            ctx.addBody({static_cast<float>(i) * 0.3f, 1.f + static_cast<float>(i), 0.1f * static_cast<float>(i)},
                        i % 2 ? ColliderShape{SphereShape{0.3f}} : ColliderShape{BoxShape{{0.3f, 0.2f, 0.4f}}}));
    // The arrow and the spinner are not in the list of bodies, so their poses are not recorded.
    // They show only through events and what they do to the others.
    const BodyId arrow =
        ctx.world.createBody({.continuous = true, .tip = {0.3f, 0.f, 0.f}, .position = {0.f, 1.5f, 3.f}});
    ctx.world.createCollider({.shape = BoxShape{{0.3f, 0.01f, 0.01f}}}, arrow);
    ctx.world.setVelocity(arrow, {60.f, 3.f, -5.f});
    const BodyId spinner = ctx.world.createBody({.type = BodyType::Kinematic, .position = {3.f, 0.5f, 0.f}});
    ctx.world.createCollider({.shape = BoxShape{{1.5f, 0.1f, 0.1f}}}, spinner);

    std::vector<float> seen;
    for (int step = 0; step < 150; ++step) {
        // The bar is turned by 0.1 radian before each step. The angle comes from the step number,
        // not from a clock, which would differ between runs.
        ctx.world.setBodyPose(spinner, {3.f, 0.5f, 0.f},
                              glm::angleAxis(0.1f * static_cast<float>(step), glm::vec3(0.f, 1.f, 0.f)));
        if (step == 40) ctx.world.addImpulse(bodies[1], {3.f, 4.f, 0.f});
        ctx.step();
        for (BodyId body : bodies) {
            const Pose pose = ctx.world.bodyPose(body);
            const glm::vec3 v = ctx.world.velocity(body);
            seen.insert(seen.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                                     pose.rotation.y, pose.rotation.z, pose.rotation.w, v.x, v.y, v.z});
        }
        for (const ContactBegan& contact : ctx.world.contactsBegan())
            for (const PhysicsContact& point : contact.points)
                seen.insert(seen.end(),
                            {static_cast<float>(contact.colliderA.index), static_cast<float>(contact.colliderB.index),
                             point.position.x, point.position.y, point.position.z, point.separation});
        // Comparing indices also requires both runs to hand out ids in the same order.
        for (const TriggerEntered& entered : ctx.world.triggersEntered())
            seen.insert(seen.end(),
                        {static_cast<float>(entered.trigger.index), static_cast<float>(entered.other.index)});
    }
    return seen;
}

TEST(Determinism, theSameCallsInAFreshWorldGiveTheSameBits) {
    const std::vector<float> first = runScene();
    const std::vector<float> second = runScene();
    // The sizes must match before the bytes are compared, because memcmp reads the first run's
    // length from both buffers. A different size already means that the events differed.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as floats but differ
    // in their bits.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace toval
