#pragma once
// Shows the targets left in the computer-archer levels, whichever of their two judges the level has.

#include "scoring/_NoOfTarget.h"

namespace toval {

class NoOfTargetAI : public _NoOfTarget {};

}  // namespace toval
