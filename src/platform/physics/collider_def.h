#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace toval {

// Sizes are in metres before the collider's scale. A size of 0 makes a shape 1 mm thin along that axis.
struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
    float radius = 0.5f;
};

enum class CapsuleAxis { X, Y, Z };

struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.f;  // end to end, both caps included; a height below 2 * radius gives a sphere
    CapsuleAxis axis = CapsuleAxis::Y;
};

// Triangles given as three indices into `vertices` each. A mesh collider on a dynamic body always collides
// as its convex hull, since Bullet cannot move a triangle soup; on a kinematic body or with no body it uses
// its triangles unless `convex` is set.
struct MeshShape {
    std::vector<glm::vec3> vertices{};
    std::vector<uint32_t> indices{};
    bool convex = false;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

// A collider either belongs to a body (the colliders of a body move as one) or to no body, which makes it
// static: it only moves when setColliderPose puts it elsewhere.
struct ColliderDef {
    ColliderShape shape = BoxShape{};
    glm::vec3 position{0.f};  // m: offset in its body's space, or world position of a static collider
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    // Multiplies the shape's sizes axis by axis. A sphere scales by the largest component, a capsule's
    // radius by the larger of the two components across its axis; the sign only matters to meshes.
    glm::vec3 scale{1.f};
    bool isTrigger = false;  // reports what enters it (PhysicsWorld::triggersEntered) and stops nothing
    bool enabled = true;     // a disabled collider takes no part in contacts, triggers or ray casts
    uint64_t userData = 0;   // the caller's own value, given back by PhysicsWorld::colliderUserData
};

// Describes the first problem that makes createCollider refuse `def` ("mesh index 9 at position 4 is past
// the 6 vertices"), or returns an empty string when there is none.
std::string checkColliderDef(const ColliderDef& def);

}  // namespace toval
