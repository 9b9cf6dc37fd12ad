#include "targets/SmoothRotScript.h"

#include "platform/input/input.h"

namespace toval {

void SmoothRotScript::everyFrame() {
    if (input().pointerHeld()) log("Inside GetMouseButton");
}

}  // namespace toval
