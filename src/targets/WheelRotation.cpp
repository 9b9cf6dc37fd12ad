/*
 * Adds no motion of its own; at the default speed Spinner turns it by zero degrees.
 */
#include "targets/WheelRotation.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(WheelRotation);

}  // namespace toval
