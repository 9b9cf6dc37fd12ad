/*
 * firstFrame fixes one end from the target's position, with local switched off, and everyFrame
 * rewrites the other; without a LineDrawer or a target neither does anything.
 */
#include "targets/_RopeScript.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(_RopeScript);

void _RopeScript::firstFrame() {
    ropeRndr = Ref<LineDrawer>(sceneObject().get<LineDrawer>());
    if (ropeRndr && targetObj) {
        ropeRndr->local = false;
        ropeRndr->start = targetObj->position();
    }
}

void _RopeScript::everyFrame() {
    if (ropeRndr && targetObj) ropeRndr->end = targetObj->position();
}

}  // namespace toval
