#pragma once
// On a label whose parent is a button: the button's whole name.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class levelNoTextScript : public Script {
public:
    void firstFrame() override;
};

}  // namespace toval
