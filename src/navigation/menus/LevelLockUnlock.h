#pragma once
// A level button shows itself locked or unlocked from the level's unlock key; a locked one cannot be pressed.

#include "platform/object/script.h"

namespace toval {

class LevelLockUnlock : public Script {
public:
    void firstFrame() override;
};

}  // namespace toval
