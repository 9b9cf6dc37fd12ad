#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace toval {

// A world with a recorder of its events and helpers for the bodies the tests keep making.
struct PhysicsTestContext {
    static constexpr float kStep = 0.02f;

    PhysicsWorld world;
    std::vector<ContactBegan> contacts;    // every contact began so far, in order
    std::vector<TriggerEntered> triggers;  // every trigger entered so far, in order
    std::vector<TriggerLeft> exits;        // every trigger left so far, in order

    // A static 100 x 1 x 100 box whose top is at y = 0.
    ColliderId addGround() {
        ColliderDef def{.shape = BoxShape{{50.f, 0.5f, 50.f}}, .position = {0.f, -0.5f, 0.f}};
        return world.createCollider(def);
    }

    BodyId addBody(const glm::vec3& position, const ColliderShape& shape, BodyDef def = {}) {
        def.position = position;
        const BodyId body = world.createBody(def);
        world.createCollider(ColliderDef{.shape = shape}, body);
        return body;
    }

    ColliderId colliderOf(BodyId body) const { return world.bodyColliders(body).at(0); }

    void step() {
        world.step(kStep);
        contacts.insert(contacts.end(), world.contactsBegan().begin(), world.contactsBegan().end());
        triggers.insert(triggers.end(), world.triggersEntered().begin(), world.triggersEntered().end());
        exits.insert(exits.end(), world.triggersLeft().begin(), world.triggersLeft().end());
    }

    void run(int steps) {
        for (int i = 0; i < steps; ++i) step();
    }

    int contactsBetween(ColliderId a, ColliderId b) const {
        int count = 0;
        for (const ContactBegan& c : contacts)
            count += (c.colliderA == a && c.colliderB == b) || (c.colliderA == b && c.colliderB == a);
        return count;
    }

    int triggersBetween(ColliderId trigger, ColliderId other) const {
        int count = 0;
        for (const TriggerEntered& t : triggers) count += t.trigger == trigger && t.other == other;
        return count;
    }
};

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace toval
