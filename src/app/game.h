#pragma once
// The game as the engine sees it: every component class it can load from scene data, and its first scene.

#include "platform/app/command_line.h"

namespace toval {

class ClassRegistry;

// Registers every class of the engine's parts and of the game's scripts.
void registerGameClasses(ClassRegistry& registry);

// Every class of the engine's parts and of the game's scripts, registered once per process (so that the
// class-wide fields' program-start values are taken before any run changes them).
const ClassRegistry& gameClasses();

GameDefinition gameDefinition();

}  // namespace toval
