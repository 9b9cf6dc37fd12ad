/*
 * Handles one contact in order: effects at the board, the arrow marked as spent, then the board's
 * delayed removal.
 */
#include "targets/_ArcherTargetScript.h"

#include "platform/object/class_registry.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_ArcherTargetScript);

void _ArcherTargetScript::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isFreshArrow(arrow)) return;
    SceneObject& board = sceneObject();
    if (dustPart) spawn(*dustPart, board.position(), Quat(1, 0, 0, 0));
    // A contact without points puts the crack at the board's own position.
    const Vec3 point = collision.contacts.empty() ? board.position() : collision.contacts.front().point;
    if (SceneObject* crack = crckPatch ? spawn(*crckPatch, point, quatFromEuler({0.0f, 90.0f, 0.0f})).get() : nullptr) {
        crack->setLocalScale(Vec3(kCrackScale));
        crack->setParent(&board);
    }
    // From here on isFreshArrow rejects this arrow, so touching the board again during its last 2
    // s starts nothing new.
    arrow->setTag("ArrowTag");
    destroy(&board, kBreakSeconds);
}

}  // namespace toval
