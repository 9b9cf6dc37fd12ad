/*
 * Releases what hangs below on a single hit. isOnce is false until firstFrame sets it, so contacts
 * before then are ignored as well as those after the first hit.
 */
#include "targets/_HangingtargetFall.h"

#include "platform/object/class_registry.h"
#include "targets/hits.h"

namespace toval {

void _HangingtargetFall::describe(ClassBuilder<_HangingtargetFall>& c) {
    // The hit gives its rigid body to child 0; a holder without one would have nothing to drop.
    c.field("foxMeshCol", &_HangingtargetFall::foxMeshCol).check([](const _HangingtargetFall& holder) -> std::string {
        return holder.sceneObject().child(0) ? "" : "a holder needs what hangs from it as child 0";
    });
}

TOVAL_SCRIPT(_HangingtargetFall);

void _HangingtargetFall::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    // The arrow is not marked as spent here, so isOnce, not the tag, is what blocks a repeat.
    if (!isFreshArrow(arrow) || !isOnce) return;
    log("iNSIDE Hanging target Fall Down with   " + arrow->tag());
    if (SceneObject* hanging = sceneObject().child(0)) hanging->add<RigidBody>();
    if (auto* collider = sceneObject().get<Collider>()) collider->setConvex(true);
    if (foxMeshCol) foxMeshCol->setConvex(true);
    destroy(&sceneObject(), kRemoveSeconds);
    isOnce = false;
}

}  // namespace toval
