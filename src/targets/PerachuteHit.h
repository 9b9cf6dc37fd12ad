#pragma once
// A parachute's hit part: an arrow not yet spent fails the level at once; the parachute shrinks away over
// 2 s, still drifting, and is removed when the shrinking ends.

#include "platform/object/script.h"

namespace toval {

class PerachuteHit final : public Script {
public:
    static constexpr float kShrinkSeconds = 2.0f;

    static void describe(ClassBuilder<PerachuteHit>& c) { c.op("onFinished", &PerachuteHit::onFinished); }
    void contactBegan(const Collision& collision) override;
    void onFinished();
};

}  // namespace toval
