#pragma once
// A single-mesh fruit: an arrow not yet spent bursts it at once, its glow goes with it, and the arrow is
// let go to drop away.

#include "platform/object/script.h"

namespace toval {

class _FruitBlastScript : public Script {
public:
    static constexpr Vec3 kBurstOffset{0.0f, -0.2f, 0.0f};

    ObjectRef fruitblast;
    ObjectRef glowPart;

    static void describe(ClassBuilder<_FruitBlastScript>& c) {
        c.field("fruitblast", &_FruitBlastScript::fruitblast).field("glowPart", &_FruitBlastScript::glowPart);
    }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
