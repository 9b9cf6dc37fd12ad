#pragma once
// A skull travelling along its own path; an arrow not yet spent removes it at once.

#include "platform/object/script.h"

namespace toval {

class _SkullMovement final : public Script {
public:
    float movingSpeed = 0.0f;
    float rotFraction = 0.0f;
    float fraction = 0.0f;
    float count = 0.0f;
    Vec3 prevPos{0.0f};
    Vec3 moveDirection{0.0f};
    bool isHitByArrow = false;

    static void describe(ClassBuilder<_SkullMovement>& c) {
        c.field("movingSpeed", &_SkullMovement::movingSpeed).field("rotFraction", &_SkullMovement::rotFraction);
    }
    void firstFrame() override { isHitByArrow = false; }
    void everyFrame() override;
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
