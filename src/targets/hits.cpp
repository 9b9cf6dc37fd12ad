/*
 * Gives target scripts one way to recognise an arrow and shared reactions to a hit. isFreshArrow
 * reads the tag but no helper here sets it, so a caller that wants an arrow to count once must tag
 * it. Being free functions, they reach the engine through the objects passed in.
 */
#include "targets/hits.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "targets/_BirdMovement.h"

namespace toval {

namespace {
constexpr float kArrowLife = 4.0f;
constexpr float kArrowPush = 1000.0f;
}  // namespace

bool isArrow(const SceneObject* other) {
    return other && other->name() == "Arrow";
}

bool isFreshArrow(const SceneObject* other) {
    return isArrow(other) && !other->hasTag("ArrowTag");
}

void knockArrowAway(SceneObject& arrow) {
    // Scheduled before the body check, so an arrow without a RigidBody is removed as well.
    arrow.engine().destroy(&arrow, kArrowLife);
    RigidBody* body = arrow.get<RigidBody>();
    if (!body) return;
    // A kinematic body does not respond to forces and a frozen position would hold it, so both are
    // released before the push.
    body->setKinematic(false);
    body->setFreezePosition(glm::bvec3(false));
    body->setUseGravity(true);
    body->push(arrow.right() * kArrowPush, Push::force);
}

void stopCarryingFollower(SceneObject& target) {
    SceneObject* parent = target.parent();
    _BirdMovement* follower = parent ? parent->get<_BirdMovement>() : nullptr;
    if (!follower) return;
    // The flag only stops placement on the path; tweens could still move the parent, so they are
    // stopped separately.
    follower->isHitByArrow = true;
    stopTweens(*parent);
}

void strikeFigure(const SceneObject& part, SceneObject& figure, SceneObject& arrow, const Collision& collision,
                  const SceneObject* bloodSpray) {
    if (auto* animator = figure.get<Animator>()) animator->setTrigger("FallTrigger");
    SceneObject* holdPoint = figure.child(0);
    if (bloodSpray) {
        // Without contact points the blood starts at the struck part, not at the figure's origin.
        const Vec3 point = collision.contacts.empty() ? part.position() : collision.contacts.front().point;
        SceneObject* blood = figure.engine().spawn(*bloodSpray, point, quatFromEuler({0.0f, 0.0f, 90.0f}));
        if (blood) blood->setParent(holdPoint);
    }
    arrow.setParent(holdPoint);
}

}  // namespace toval
