/*
 * Turns a flying bird into a falling body. The script sits on a child, while the path follower,
 * the animator and the new rigid body belong to the parent. A parent without _BirdMovement only
 * has its tweens stopped.
 */
#include "targets/_BirdArrowHitScript.h"

#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "targets/_BirdMovement.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_BirdArrowHitScript);

void _BirdArrowHitScript::contactBegan(const Collision& collision) {
    if (!isArrow(collision.other.get())) return;
    SceneObject* bird = sceneObject().parent();
    if (bird) stopTweens(*bird);
    if (_BirdMovement* flight = bird ? bird->get<_BirdMovement>() : nullptr) {
        // stepAlongPath places nothing once this is set; otherwise the path would keep overwriting
        // the fall.
        flight->isHitByArrow = true;
        stopTweens(*bird);
        if (auto* animator = bird->get<Animator>()) animator->setEnabled(false);
        if (bloodPart) {
            // Without contact points the blood starts at this collider's position.
            const Vec3 point = collision.contacts.empty() ? sceneObject().position() : collision.contacts.front().point;
            if (ObjectRef blood = spawn(*bloodPart, point, Quat(1, 0, 0, 0))) blood->setParent(&sceneObject());
        }
        if (auto* collider = sceneObject().get<Collider>()) collider->setConvex(true);
        bird->add<RigidBody>();
        destroy(bird, kFallSeconds);
    }
    log("Inside Bird Hit");
}

}  // namespace toval
