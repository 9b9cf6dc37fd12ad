#pragma once
// On a label whose parent is a level button: the level number (T12 shows 12).

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class levelTilesNumScript : public Script {
public:
    void firstFrame() override;
};

}  // namespace toval
