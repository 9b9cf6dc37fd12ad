#pragma once
// A whole fruit made of pieces: any arrow, spent or not, bursts it. The whole-fruit mesh (child 10) goes,
// the juice (child 11) plays, the pieces throw themselves off on their next frame and the fruit is gone
// 3 s later. Its collider goes off at the hit, so it bursts once.

#include "platform/object/script.h"
#include "platform/visual/visuals.h"

namespace toval {

class FruitBlastScript : public Script {
public:
    static constexpr size_t kWholeFruitChild = 10;
    static constexpr size_t kJuiceChild = 11;
    static constexpr float kRemoveSeconds = 3.0f;
    static constexpr Vec3 kBurstOffset{0.0f, -0.3f, 0.0f};

    Ref<ParticleEffect> juicePart;
    ObjectRef fruitblast;
    bool isArrowHit = false;

    static void describe(ClassBuilder<FruitBlastScript>& c);
    void firstFrame() override;
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
