/*
 * Exposes one operation, loadGame, which asks for the "archery" scene.
 */
#include "navigation/menus/menuScript.h"

#include "navigation/keys/keys.h"

namespace toval {

void menuScript::describe(ClassBuilder<menuScript>& c) { c.op("loadGame", &menuScript::loadGame); }

void menuScript::loadGame() { loadScene(scenes::kArchery); }

}  // namespace toval
