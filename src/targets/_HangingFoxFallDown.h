#pragma once
// A collider part of a hanging figure: an arrow not yet spent that strikes the figure makes it fall, cut
// loose from what it hangs on, fails the level and removes the figure a second later.

#include "platform/object/script.h"

namespace toval {

class _HangingFoxFallDown : public Script {
public:
    static constexpr float kRemoveSeconds = 1.0f;

    ObjectRef bloodSpray;

    static void describe(ClassBuilder<_HangingFoxFallDown>& c) {
        c.field("bloodSpray", &_HangingFoxFallDown::bloodSpray);
    }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
