#pragma once
// The game as the engine sees it: every component class it can load from scene data, and its first scene.

#include "platform/app/command_line.h"

namespace toval {

class ClassRegistry;

// Every class of the engine's parts and of the game's scripts (each script registers itself, see
// TOVAL_SCRIPT), once per process.
const ClassRegistry& gameClasses();

GameDefinition gameDefinition();

}  // namespace toval
