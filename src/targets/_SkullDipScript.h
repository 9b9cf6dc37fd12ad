#pragma once
// A dipping skull: its animation runs at a speed of its own, so that dipping skulls move out of step.

#include "platform/object/script.h"

namespace toval {

class _SkullDipScript : public Script {
public:
    static constexpr float kSlowest = 0.4f;
    static constexpr float kFastest = 1.0f;

    void firstFrame() override;
};

}  // namespace toval
