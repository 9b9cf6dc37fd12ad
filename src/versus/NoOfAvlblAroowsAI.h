#pragma once
// Shows the player's arrows left in the computer-archer levels; these levels pay no coins.

#include "scoring/_NoOfAvlblAroows.h"

namespace toval {

class NoOfAvlblAroowsAI : public _NoOfAvlblAroows {
protected:
    void keepCoinAward(int) override {}
};

}  // namespace toval
