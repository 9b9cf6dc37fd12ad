#pragma once
// Writes a line for every frame the primary pointer is held; it moves nothing.

#include "platform/object/script.h"

namespace toval {

class SmoothRotScript : public Script {
public:
    void everyFrame() override;
};

}  // namespace toval
