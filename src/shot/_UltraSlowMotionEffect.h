#pragma once
// Keyboard time control: "w" slows the game down, "s" brings it back to normal speed.

#include "platform/object/script.h"

namespace toval {

class _UltraSlowMotionEffect : public Script {
public:
    float SlowMo = 0.3f;
    float Realtime = 1.0f;

    static void describe(ClassBuilder<_UltraSlowMotionEffect>& c);
    void everyFrame() override;
};

}  // namespace toval
