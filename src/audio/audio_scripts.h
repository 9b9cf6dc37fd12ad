#pragma once

namespace toval {

class ClassRegistry;

// The settings panel, the music and sound holders and the small sound scripts.
void registerAudioScripts(ClassRegistry& registry);

}  // namespace toval
