/*
 * Registers the targets-left display, which adds nothing to its base class.
 */
#include "versus/NoOfTargetAI.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(NoOfTargetAI);

}  // namespace toval
