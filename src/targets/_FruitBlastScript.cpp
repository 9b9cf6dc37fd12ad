/*
 * Swaps the fruit for a burst effect, then uses the shared helpers to release the arrow and to
 * stop a follower on the fruit's parent.
 */
#include "targets/_FruitBlastScript.h"

#include "platform/object/class_registry.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_FruitBlastScript);

void _FruitBlastScript::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isFreshArrow(arrow)) return;
    SceneObject& fruit = sceneObject();
    destroy(glowPart.get());
    log("iNSIDE fRUITE bLAST");
    // The arrow lives on for 4 s, so it is marked here to keep it from bursting another target
    // that wants a fresh one.
    arrow->setTag("ArrowTag");
    if (fruitblast) spawn(*fruitblast, fruit.position() + kBurstOffset, quatFromEuler({-90.0f, 0.0f, 0.0f}));
    knockArrowAway(*arrow);
    stopCarryingFollower(fruit);
    destroy(&fruit);
}

}  // namespace toval
