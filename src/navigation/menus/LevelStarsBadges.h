#pragma once
// Puts three stars under every level button of a level page, the level's best result lit (stored under
// the level's best-stars key), the rest dim.

#include "platform/object/script.h"

namespace toval {

class LevelStarsBadges : public Script {
public:
    ObjectRef levelButtons;  // the parent of the level buttons, each named like its level

    static void describe(ClassBuilder<LevelStarsBadges>& c);
    void firstFrame() override;
};

}  // namespace toval
