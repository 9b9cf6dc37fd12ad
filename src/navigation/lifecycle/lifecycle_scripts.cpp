/*
 * Adds the five lifecycle script classes to the registry, each under a string equal to its class
 * name. The string is separate from the type, so renaming a class does not change its registered
 * name.
 */
#include "navigation/lifecycle/lifecycle_scripts.h"

#include "navigation/lifecycle/AppPaused.h"
#include "navigation/lifecycle/ExitSceneScript.h"
#include "navigation/lifecycle/LevelLoad.h"
#include "navigation/lifecycle/ResetScript.h"
#include "navigation/lifecycle/_ExitScript.h"
#include "platform/object/class_registry.h"

namespace toval {

void registerLifecycleScripts(ClassRegistry& registry) {
    registry.add<LevelLoad>("LevelLoad");
    registry.add<AppPaused>("AppPaused");
    registry.add<ExitSceneScript>("ExitSceneScript");
    registry.add<_ExitScript>("_ExitScript");
    registry.add<ResetScript>("ResetScript");
}

}  // namespace toval
