#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/physics_types.h"

namespace toval {

struct PhysicsContact {
    glm::vec3 position;  // m, world space, on the surface of collider B
    glm::vec3 normal;    // unit, world space, out of collider B towards collider A
    float separation;    // m, at most 0: how deep the colliders overlap there, negated
};

// Two colliders began to touch in the last step. A is the side that moves more freely (dynamic before
// kinematic before static); between two of a kind the order is Bullet's. A body is null for a static
// collider. Either collider may have been destroyed since the step: test the ids before use.
struct ContactBegan {
    ColliderId colliderA;
    ColliderId colliderB;
    BodyId bodyA;
    BodyId bodyB;
    std::vector<PhysicsContact> points;  // at least one
};

// `other` began to overlap the trigger collider `trigger` in the last step. When both are triggers, either
// may be named `trigger`; the pair is reported once.
struct TriggerEntered {
    ColliderId trigger;
    ColliderId other;
    BodyId triggerBody;  // null when the trigger is static
    BodyId otherBody;    // null when `other` is static
};

// `other` stopped overlapping the trigger collider `trigger` in the last step, both still in the world. A
// collider switched off or destroyed while inside leaves no event.
struct TriggerLeft {
    ColliderId trigger;
    ColliderId other;
};

struct RayHit {
    ColliderId collider;
    BodyId body;       // null when the collider is static
    glm::vec3 point;   // m, world space
    glm::vec3 normal;  // unit, world space, facing the ray's origin
    float distance;    // m from the ray's origin
};

}  // namespace toval
