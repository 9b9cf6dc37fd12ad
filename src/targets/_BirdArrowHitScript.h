#pragma once
// The bird's collider: any arrow, spent or not, stops the bird, sprays blood where it struck and lets the
// bird drop under gravity; the bird is gone a second later.

#include "platform/object/script.h"

namespace toval {

class _BirdArrowHitScript : public Script {
public:
    static constexpr float kFallSeconds = 1.0f;

    ObjectRef bloodPart;

    static void describe(ClassBuilder<_BirdArrowHitScript>& c) {
        c.field("bloodPart", &_BirdArrowHitScript::bloodPart);
    }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
