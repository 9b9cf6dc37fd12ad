#pragma once

#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace toval {

// A handle to a body or a collider of a PhysicsWorld. The generation makes a handle kept past its object's
// destruction fail PhysicsWorld::isValid instead of reaching whatever takes the slot next. A default-made
// handle is the null handle.
template <class Tag>
struct PhysicsId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 only in the null handle

    bool isNull() const { return generation == 0; }
    friend bool operator==(PhysicsId, PhysicsId) = default;
};

using BodyId = PhysicsId<struct BodyTag>;
using ColliderId = PhysicsId<struct ColliderTag>;

// A place and an orientation in the world (metres, unit quaternion).
struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// A world-space box aligned with the axes (metres).
struct Aabb {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
};

}  // namespace toval

template <class Tag>
struct std::hash<toval::PhysicsId<Tag>> {
    size_t operator()(toval::PhysicsId<Tag> id) const noexcept {
        return std::hash<uint64_t>{}(uint64_t{id.index} << 32 | id.generation);
    }
};
