#pragma once

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace toval {

enum class BodyType {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moved only by setBodyPose; pushes dynamic bodies, is never pushed
};

// How a rigid body starts. The defaults are those of a body added at run time: dynamic, 1 kg, under gravity.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    float mass = 1.f;           // kg, above 0; kept while the body is kinematic
    float linearDrag = 0.f;     // 1/s, at least 0: each step the velocity is scaled by max(0, 1 - drag * dt)
    float angularDrag = 0.05f;  // 1/s, at least 0: the same rule for the angular velocity
    bool useGravity = true;
    // A continuous dynamic body has the path of `tip` swept each step, so that it cannot pass through thin
    // colliders: it stops with its tip on the first surface crossed (see PhysicsWorld::step).
    bool continuous = false;
    glm::vec3 tip{0.f};                // m, body space; an arrow's nose
    glm::bvec3 freezePosition{false};  // world axes along which the body never moves
    glm::bvec3 freezeRotation{false};  // world axes about which it never turns
    glm::vec3 position{0.f};           // m, world space
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    uint64_t userData = 0;  // the caller's own value, given back by PhysicsWorld::bodyUserData
};

// Describes the first problem that makes createBody refuse `def` ("mass -2 is not above 0"), or returns
// an empty string when there is none.
std::string checkBodyDef(const BodyDef& def);

}  // namespace toval
