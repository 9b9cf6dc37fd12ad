#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/body_def.h"
#include "platform/physics/collider_def.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_types.h"

namespace toval {

// The rigid-body world of a scene, on Bullet. Y is up; lengths are metres, masses kilograms, times seconds,
// angles radians. Angular velocities are axis times rate, in the sense of glm::angleAxis.
//
// Bodies and colliders are made from a definition and named by ids afterwards; the world owns them and
// frees what is left when it goes. Every call given a null or stale id does nothing and returns a neutral
// value (zero, identity, false, nullopt, empty). A body turns about its own origin, with the inertia of the
// box around its solid colliders; every collider has friction 0.5 and does not bounce.
//
// The world runs only inside step() and calls no outside code there, so anything may be created, destroyed
// or switched between steps, in particular while the events of the last step are being read: the event
// lists change only at the next step.
//
// Runs repeat exactly: the same calls in the same order on a fresh world give bit-identical results.
class PhysicsWorld {
public:
    PhysicsWorld();  // gravity (0, -9.81, 0), no bodies, no colliders
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);  // m/s², for every body that uses gravity

    // Advances the world by exactly one step of `dt` seconds (above 0; otherwise nothing happens) and
    // replaces the event lists with those of this step.
    //
    // A continuous dynamic body has the path of its tip, from where it was at the start of the step to 2 cm
    // past where it is at the end, cast as a ray that passes over its own colliders. If the ray meets a
    // collider that is not a trigger, the body is moved along the path until its tip lies on that surface
    // (back, or on by less than 2 cm), loses the part of its velocity that goes into it, and their contact
    // begins (unless it touched already) with the point and normal of the surface; what it hit is not pushed.
    // Triggers the tip's path crosses before are entered.
    void step(float dt);

    // One event per pair of colliders that did not touch in the step before and touch now. A pair begins to
    // touch when its shapes meet (distance 0 or less) and keeps touching while they stay within 1 cm, so that
    // a body settling on the ground begins once; a pair that separates further and touches again begins
    // again. Kinematic and static colliders report nothing to each other.
    const std::vector<ContactBegan>& contactsBegan() const;
    // One event per collider pair that did not overlap in the step before and overlaps now, with a trigger
    // in it. A trigger crossed by a continuous body's tip within the step counts even if the body is past it.
    const std::vector<TriggerEntered>& triggersEntered() const;
    // One event per collider pair with a trigger in it that overlapped in the step before and no longer does.
    const std::vector<TriggerLeft>& triggersLeft() const;

    // Room for that many bodies and colliders at once, so that making them in play builds nothing.
    void reserve(size_t bodies, size_t colliders);

    // Bodies

    // Returns the null id when checkBodyDef(def) names a problem.
    BodyId createBody(const BodyDef& def);
    // Its colliders stay where they are, as static colliders.
    void destroyBody(BodyId body);
    bool isValid(BodyId body) const;

    // The colliders attached to `body`, in the order they were attached.
    std::vector<ColliderId> bodyColliders(BodyId body) const;
    uint64_t bodyUserData(BodyId body) const;

    Pose bodyPose(BodyId body) const;
    // A dynamic body is put there at once (its velocity stays). A kinematic body moves there during the next
    // step, with the velocity that takes it there, so that what it meets is pushed and what rests on it is
    // carried; until that step it stays where it is. The last pose asked for before a step counts.
    void setBodyPose(BodyId body, const glm::vec3& position, const glm::quat& rotation);

    // Removes the body from the world and adds it back as the other type, where it is, with no velocity.
    void setKinematic(BodyId body, bool kinematic);
    bool isKinematic(BodyId body) const;

    // Velocities of a dynamic body; a kinematic body reports the velocity of its last move and ignores the
    // setters. Components along frozen axes are dropped.
    glm::vec3 velocity(BodyId body) const;  // m/s
    void setVelocity(BodyId body, const glm::vec3& velocity);
    glm::vec3 angularVelocity(BodyId body) const;  // rad/s
    void setAngularVelocity(BodyId body, const glm::vec3& angularVelocity);

    // Pushes on a dynamic body's centre. A force (N) acts during the next step only and adds up until then;
    // an impulse (N·s) changes the velocity at once by impulse / mass; a velocity change (m/s) ignores mass.
    void push(BodyId body, const glm::vec3& force);
    void addImpulse(BodyId body, const glm::vec3& impulse);
    void pushVelocity(BodyId body, const glm::vec3& velocityPush);

    // Setters keep values in range instead of refusing them: mass at least 1e-7 kg, drags at least 0.
    float mass(BodyId body) const;
    void setMass(BodyId body, float mass);
    void setDrag(BodyId body, float linearDrag, float angularDrag);
    void setUseGravity(BodyId body, bool useGravity);
    void setFreezePosition(BodyId body, const glm::bvec3& frozenAxes);
    void setFreezeRotation(BodyId body, const glm::bvec3& frozenAxes);
    void setContinuous(BodyId body, bool continuous, const glm::vec3& tip);  // tip in body space (m)

    // Colliders

    // Attaches the new collider to `body`, or makes it static when `body` is null. Returns the null id when
    // checkColliderDef(def) names a problem or `body` is stale.
    ColliderId createCollider(const ColliderDef& def, BodyId body = {});
    void destroyCollider(ColliderId collider);
    bool isValid(ColliderId collider) const;

    BodyId colliderBody(ColliderId collider) const;  // null for a static collider
    uint64_t colliderUserData(ColliderId collider) const;
    // Moves the collider to `body` (or makes it static when `body` is null), keeping its place in the world.
    void setColliderBody(ColliderId collider, BodyId body);

    // World pose for a static collider, offset in its body's space otherwise.
    void setColliderPose(ColliderId collider, const glm::vec3& position, const glm::quat& rotation);
    Pose colliderWorldPose(ColliderId collider) const;
    Aabb colliderAabb(ColliderId collider) const;  // enclosing its shape as placed now, enabled or not

    void setColliderEnabled(ColliderId collider, bool enabled);
    bool isColliderEnabled(ColliderId collider) const;
    void setColliderTrigger(ColliderId collider, bool isTrigger);
    bool isColliderTrigger(ColliderId collider) const;
    void setColliderConvex(ColliderId collider, bool convex);  // other than meshes, colliders ignore it
    void setColliderScale(ColliderId collider, const glm::vec3& scale);

    // Queries

    // The nearest hit of a ray within `maxDistance` metres (at most 10 km), skipping triggers and disabled
    // colliders. `direction` need not be unit length. A ray that starts inside a collider may miss it.
    std::optional<RayHit> rayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
    // The same, against `collider` alone, trigger or not; a disabled collider is never hit.
    std::optional<RayHit> rayCastCollider(ColliderId collider, const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace toval
