#pragma once
// Puts three stars in the face of every won level's button on a level page, as many lit as the level's best
// result (stored under its best-stars key), the rest dim; a level not won yet shows none.

#include "platform/object/script.h"

namespace toval {

class LevelStarsBadges : public Script {
public:
    ObjectRef levelButtons;  // the parent of the level buttons, each named like its level

    static void describe(ClassBuilder<LevelStarsBadges>& c);
    void firstFrame() override;
};

}  // namespace toval
