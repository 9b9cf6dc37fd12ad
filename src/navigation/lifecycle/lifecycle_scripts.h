#pragma once

namespace toval {

class ClassRegistry;

// The splash, the focus watch and the exit and reset pages.
void registerLifecycleScripts(ClassRegistry& registry);

}  // namespace toval
