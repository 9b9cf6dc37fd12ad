#pragma once
// The toval command line:
//   toval                          play, from the first scene
//   toval --headless [options]     run without a window
//   toval prefs list|get KEY|set KEY VALUE|delete-all [--prefs PATH]
//   toval scenes check

#include <functional>
#include <memory>
#include <string>

#include "platform/input/input_driver.h"

namespace toval {

class ClassRegistry;

struct GameDefinition {
    const ClassRegistry* registry = nullptr;
    std::string firstScene;
    // The level bot for --autoplay.
    std::function<std::unique_ptr<InputDriver>()> makeBot;
};

// Returns the process exit status.
int runCommandLine(int argc, char** argv, const GameDefinition& game);

// Builds every scene of the catalogue under `dataFolder` and prints every error to `err`; 1 if any.
int checkScenes(const ClassRegistry& registry, const std::string& dataFolder, std::ostream& out, std::ostream& err);

}  // namespace toval
