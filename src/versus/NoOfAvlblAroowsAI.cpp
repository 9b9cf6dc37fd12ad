/*
 * Registers the arrows-left display as a script under its own class.
 */
#include "versus/NoOfAvlblAroowsAI.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(NoOfAvlblAroowsAI);

}  // namespace toval
