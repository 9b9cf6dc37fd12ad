#pragma once
// The engine's own component classes and the systems that run them, as every run (and every test) sets
// them up.

namespace toval {

class ClassRegistry;
class Engine;

void registerEngineClasses(ClassRegistry& registry);
void addEngineSystems(Engine& engine);

}  // namespace toval
