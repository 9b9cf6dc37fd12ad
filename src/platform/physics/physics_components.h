#pragma once
// Rigid bodies and colliders on scene objects, run by the PhysicsSystem on a PhysicsWorld. A collider
// without a rigid body of its own belongs to the nearest body above it, or is static. An inactive object
// does not collide.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/object/collision.h"
#include "platform/object/component.h"
#include "platform/physics/key_map.h"
#include "platform/physics/physics_world.h"

namespace toval {

class Collider;
struct Ray;

// How a push changes a body: a force (over the step, by mass), an impulse (at once, by mass) or a velocity change
// (at once, whatever the mass).
enum class Push { force, impulse, velocity };

// Bodies that overlap cost memory and time for every pair of them: 2000 piled up took 5 GB, 511 take 330 MB
// and 7 ms a frame (a release build; 255 take 90 MB). The game's scenes hold at most 52 colliders and 41 rigid
// bodies in play, but for the practice range, where every arrow stays where it struck (one each).
inline constexpr std::size_t kMostCollidersInAScene = 512;
inline constexpr std::size_t kMostRigidBodiesInAScene = 512;

class RigidBody final : public Component {
public:
    static constexpr const char* kClassName = "RigidBody";

    static void describe(ClassBuilder<RigidBody>& c);
    RigidBody() = default;
    RigidBody(const RigidBody& other);

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    void push(const Vec3& force, Push mode = Push::force);
    bool isKinematic() const { return def_.type == BodyType::Kinematic; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return def_.useGravity; }
    void setUseGravity(bool useGravity);
    // Freezes the position along the chosen world axes.
    void setFreezePosition(glm::bvec3 axes);
    float mass() const { return def_.mass; }

    void attach() override;
    void detach() override;
    void activeChanged() override;

private:
    friend class PhysicsSystem;
    BodyDef def_;
    BodyId id_;
};

// One collider part; its shape is a box (size), a sphere (radius), a capsule (radius, height, the axis it
// runs along) or a mesh (vertices, three indices a triangle; hollow unless convex).
class Collider final : public Component {
public:
    static constexpr const char* kClassName = "Collider";
    enum class Shape { box, sphere, capsule, mesh };

    static void describe(ClassBuilder<Collider>& c);
    Collider() = default;
    Collider(const Collider& other);

    Shape shape = Shape::box;
    Vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // the capsule's axis: 0 x, 1 y, 2 z
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool isTrigger);
    // The shape's centre in the object's own space.
    const Vec3& center() const { return center_; }
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    // The body this collider moves with, or null when it is static.
    RigidBody* attachedBody() const;
    // A ray against this collider alone.
    std::optional<float> raycast(const Ray& ray, float maxDistance) const;
    // A press of this collider as a 3D button: the pointer went down this frame and the ray from the main
    // camera through it meets this collider within `reach`. A switched-off collider is never pressed, nor one
    // switched on (or shown) during this frame.
    bool pressedThisFrame(float reach) const;

    void attach() override;
    void detach() override;
    void activeChanged() override;

private:
    friend class PhysicsSystem;
    ColliderShape shapeDef() const;
    void notePressable();
    bool isTrigger_ = false;
    bool wasLive_ = false;
    long pressableFrom_ = 0;  // the first frame whose press can reach it
    bool convex_ = false;
    Vec3 center_{0.0f};
    ColliderId id_;
    ObjectRef body_;
};

struct ColliderHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    SceneObject& object() const { return collider->sceneObject(); }
};

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);

    PhysicsWorld& world() { return world_; }
    // The nearest hit within `maxDistance`, skipping triggers.
    std::optional<ColliderHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const;
    std::optional<ColliderHit> raycast(const Ray& ray, float maxDistance) const;

    void physicsStep(float seconds) override;

    // Components joining and leaving the world.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshEnabled(Collider& collider);

private:
    struct Tracked {
        Vec3 position;
        Quat rotation;
    };
    void pushPoses();
    void pullPoses();
    void deliverEvents();
    void placeCollider(Collider& collider);
    void placeCollidersBelow(const SceneObject& object, const SceneObject& body);
    RigidBody* bodyAbove(const SceneObject& object) const;
    Collider* colliderOf(ColliderId id) const;

    Engine& engine_;
    PhysicsWorld world_;
    uint64_t nextKey_ = 1;
    KeyMap<RigidBody*> bodies_;
    KeyMap<Collider*> colliders_;
    KeyMap<Tracked> lastPoses_;  // by body or static collider key
    // What the two sides of a contact are told, kept so that telling them builds nothing (deliverEvents).
    Collision forA_;
    Collision forB_;
};

PhysicsSystem* physicsOf(Engine& engine);

}  // namespace toval
