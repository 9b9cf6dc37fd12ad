#pragma once
// The toval command line:
//   toval                          play, from the first scene
//   toval --headless [options]     run without a window
//   toval prefs list|get KEY|set KEY VALUE|delete-all [--prefs PATH]
//   toval scenes check [--data FOLDER]   every scene, template, animation, art file, sound and the settings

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

// Checks every data file under `dataFolder`: builds each scene and each template on its own (every sprite,
// texture, mesh, sound clip, animation and template they name must exist), reads each animation, art file,
// sound description and the settings, and prints every error of every file to `err` (each once); 1 if any.
int checkScenes(const ClassRegistry& registry, const std::string& dataFolder, std::ostream& out, std::ostream& err);

}  // namespace toval
