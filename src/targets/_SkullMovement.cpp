/*
 * Ends the skull on a fresh arrow: the flag stops placement on the path, the tag marks the arrow
 * as spent, and the tweens stop before the object is destroyed.
 */
#include "targets/_SkullMovement.h"

#include "platform/object/class_registry.h"
#include "platform/tween/tween_components.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_SkullMovement);

void _SkullMovement::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isFreshArrow(arrow)) return;
    log("iNSIDE Skull Fall Down");
    isHitByArrow = true;
    arrow->setTag("ArrowTag");
    stopTweens(sceneObject());
    destroy(&sceneObject());
}

}  // namespace toval
