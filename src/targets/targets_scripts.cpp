#include "targets/targets_scripts.h"

#include "platform/object/class_registry.h"
#include "targets/LapModeScript.h"

namespace toval {

void registerTargetScripts(ClassRegistry& registry) { registry.add<LapModeScript>("LapModeScript"); }

}  // namespace toval
