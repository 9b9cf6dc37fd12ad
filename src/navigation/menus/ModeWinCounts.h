#pragma once
// Shows on each mode card how many of the mode's levels are won ("7/15 WON"), from the levels' best results.

#include "platform/object/script.h"

namespace toval {

class ModeWinCounts : public Script {
public:
    ObjectRef cards;  // children 0, 1, 2: the Target, Rescue and Arcade cards

    static void describe(ClassBuilder<ModeWinCounts>& c);
    void firstFrame() override;
};

}  // namespace toval
