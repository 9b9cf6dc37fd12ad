#include "navigation/lifecycle/_ExitScript.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace toval {

void _ExitScript::everyFrame() {
    if (input().keyHeld("back")) engine().quit();
}

}  // namespace toval
