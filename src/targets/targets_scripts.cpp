/*
 * Adds the lap and cut-scene scripts to the class registry, each under its own C++ class name.
 */
#include "targets/targets_scripts.h"

#include "platform/object/class_registry.h"
#include "targets/LapModeScript.h"
#include "targets/_GirlAnimCtrlrScript.h"

namespace toval {

void registerTargetScripts(ClassRegistry& registry) {
    registry.add<LapModeScript>("LapModeScript");
    registry.add<_GirlAnimCtrlrScript>("_GirlAnimCtrlrScript");
}

}  // namespace toval
