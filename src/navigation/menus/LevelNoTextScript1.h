#pragma once
// On a label in a level: the level's number.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class LevelNoTextScript1 : public Script {
public:
    void firstFrame() override;
};

}  // namespace toval
