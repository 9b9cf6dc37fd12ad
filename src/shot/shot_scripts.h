#pragma once

namespace toval {

class ClassRegistry;

// The shot loop: the shot controller, the aiming camera, the arrow and the range scripts.
void registerShotScripts(ClassRegistry& registry);

}  // namespace toval
