#pragma once

namespace toval {

class ClassRegistry;

// The things shot at in the levels and their props.
void registerTargetScripts(ClassRegistry& registry);

}  // namespace toval
