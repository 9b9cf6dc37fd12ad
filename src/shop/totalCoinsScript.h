#pragma once
// Shows the coin balance on the label of its object.

#include "platform/object/script.h"

namespace toval {

class totalCoinsScript : public Script {
public:
    void everyFrame() override;
};

}  // namespace toval
