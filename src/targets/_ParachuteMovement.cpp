/*
 * Holds only the TOVAL_SCRIPT line; the header's everyFrame does the moving.
 */
#include "targets/_ParachuteMovement.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(_ParachuteMovement);

}  // namespace toval
