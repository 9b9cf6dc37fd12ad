#include "navigation/navigation_scripts.h"

#include "navigation/DailogBoxScript.h"
#include "platform/object/class_registry.h"

namespace toval {

void registerNavigationScripts(ClassRegistry& registry) { registry.add<DailogBoxScript>("DailogBoxScript"); }

}  // namespace toval
