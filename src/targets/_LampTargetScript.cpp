/*
 * Puts the light where the arrow touched, or at the lamp if the contact has no points, and marks
 * the arrow before removing the lamp.
 */
#include "targets/_LampTargetScript.h"

#include "platform/object/class_registry.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_LampTargetScript);

void _LampTargetScript::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isFreshArrow(arrow)) return;
    log("iNSIDE Kites Fall Down");
    const Vec3 point = collision.contacts.empty() ? sceneObject().position() : collision.contacts.front().point;
    if (_LightBlastPart) spawn(*_LightBlastPart, point, Quat(1, 0, 0, 0));
    arrow->setTag("ArrowTag");
    SceneObject* parent = sceneObject().parent();
    // Only a parent with this exact name goes too; a lamp under any other object leaves it
    // standing.
    if (parent && parent->name() == "String") destroy(parent);
    destroy(&sceneObject());
}

}  // namespace toval
