/*
 * Polls the back key each frame and quits the engine while it reads as down, keeping no state
 * between frames.
 */
#include "navigation/lifecycle/_ExitScript.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"

namespace toval {

void _ExitScript::everyFrame() {
    if (input().keyDown("back")) engine().quit();
}

TOVAL_SCRIPT(_ExitScript);

}  // namespace toval
