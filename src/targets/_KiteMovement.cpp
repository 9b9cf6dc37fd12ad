/*
 * Sits on a child but acts on the parent: everyFrame moves the parent along the path that the
 * parent carries, and a fresh arrow replaces that parent with the smoke effect.
 */
#include "targets/_KiteMovement.h"

#include "platform/object/class_registry.h"
#include "platform/tween/tween_components.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_KiteMovement);

void _KiteMovement::everyFrame() {
    if (SceneObject* flight = sceneObject().parent()) stepAlongPath(*flight, *flight, flyingSpeed);
}

void _KiteMovement::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    SceneObject* flight = sceneObject().parent();
    if (!isFreshArrow(arrow) || !flight) return;
    log("iNSIDE Kites Fall Down");
    if (SceneObject* smoke = smokePart ? spawn(*smokePart, flight->position(), Quat(1, 0, 0, 0)).get() : nullptr) {
        // The kite may be offset from its parent, so the effect is moved to the kite itself.
        smoke->setPosition(sceneObject().position());
        if (auto* turn = smoke->get<TurnTween>()) {
            // For a parent at (0, 90, 0) the tween runs from (360, 90, 0) to (0, 90, 0), a full
            // turn about x that ends in the parent's rotation.
            const Vec3 end = flight->euler();
            TweenCurve<Vec3> curve = turn->curve();
            curve.from = {360.0f, end.y, end.z};
            curve.to = end;
            turn->setCurve(curve);
        }
    }
    isHitByArrow = true;
    stopTweens(*flight);
    arrow->setTag("ArrowTag");
    destroy(flight);
}

}  // namespace toval
