/*
 * Holds only the TOVAL_SCRIPT line; the turning is inherited from Spinner.
 */
#include "targets/SpiningScript.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(SpiningScript);

}  // namespace toval
