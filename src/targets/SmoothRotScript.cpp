/*
 * Polls the pointer each frame, so a hold of 30 frames logs 30 lines.
 */
#include "targets/SmoothRotScript.h"

#include "platform/input/input.h"
#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(SmoothRotScript);

void SmoothRotScript::everyFrame() {
    if (input().pointerHeld()) log("Inside GetMouseButton");
}

}  // namespace toval
