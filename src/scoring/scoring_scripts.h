#pragma once

namespace toval {

class ClassRegistry;

// Ring scoring, the level judges and the level's read-outs.
void registerScoringScripts(ClassRegistry& registry);

}  // namespace toval
