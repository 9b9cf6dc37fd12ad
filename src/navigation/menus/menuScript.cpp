/*
 * Offers one operation, loadGame, which a button calls to open the archery scene; it keeps no
 * state.
 */
#include "navigation/menus/menuScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"

namespace toval {

void menuScript::describe(ClassBuilder<menuScript>& c) {
    c.op("loadGame", &menuScript::loadGame);
}

TOVAL_SCRIPT(menuScript);

void menuScript::loadGame() {
    loadScene(scenes::kArchery);
}

}  // namespace toval
