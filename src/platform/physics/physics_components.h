#pragma once
// Rigid bodies and colliders on scene objects, run by the PhysicsSystem on a PhysicsWorld. A collider
// without a rigid body of its own belongs to the nearest body above it, or is static. An inactive object
// does not collide.

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/physics/physics_world.h"

namespace toval {

class Collider;
struct Ray;

enum class ForceMode { Force, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    static constexpr const char* kClassName = "RigidBody";

    static void describe(ClassBuilder<RigidBody>& c);
    RigidBody() = default;
    RigidBody(const RigidBody& other);

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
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

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other)
        : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool isTrigger);
    // The body this collider moves with, or null when it is static.
    RigidBody* attachedRigidBody() const;
    // A ray against this collider alone.
    std::optional<float> raycast(const Ray& ray, float maxDistance) const;

    void attach() override;
    void detach() override;
    void activeChanged() override;

protected:
    template <typename C>
    static void describeCommon(ClassBuilder<C>& c) {
        c.field("isTrigger", &C::isTrigger_).field("center", &C::center_);
    }
    virtual ColliderShape shape() const = 0;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    ColliderId id_;

private:
    friend class PhysicsSystem;
    ObjectRef body_;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* kClassName = "BoxCollider";
    Vec3 size{1.0f};
    static void describe(ClassBuilder<BoxCollider>& c);

protected:
    ColliderShape shape() const override { return BoxShape{size * 0.5f}; }
};

class SphereCollider : public Collider {
public:
    static constexpr const char* kClassName = "SphereCollider";
    float radius = 0.5f;
    static void describe(ClassBuilder<SphereCollider>& c);

protected:
    ColliderShape shape() const override { return SphereShape{radius}; }
};

class CapsuleCollider : public Collider {
public:
    static constexpr const char* kClassName = "CapsuleCollider";
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // the axis it runs along: 0 x, 1 y, 2 z
    static void describe(ClassBuilder<CapsuleCollider>& c);

protected:
    ColliderShape shape() const override;
};

class MeshCollider : public Collider {
public:
    static constexpr const char* kClassName = "MeshCollider";
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three a triangle
    static void describe(ClassBuilder<MeshCollider>& c);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

protected:
    ColliderShape shape() const override;
    bool convex_ = false;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject& object() const { return collider->gameObject(); }
};

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine) : engine_(engine) {}

    PhysicsWorld& world() { return world_; }
    // The nearest hit within `maxDistance`, skipping triggers.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;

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
    RigidBody* bodyAbove(const GameObject& object) const;
    Collider* colliderOf(ColliderId id) const;

    Engine& engine_;
    PhysicsWorld world_;
    uint64_t nextKey_ = 1;
    std::unordered_map<uint64_t, RigidBody*> bodies_;
    std::unordered_map<uint64_t, Collider*> colliders_;
    std::unordered_map<uint64_t, Tracked> lastPoses_;  // by body or static collider key
};

PhysicsSystem* physicsOf(Engine& engine);

}  // namespace toval
