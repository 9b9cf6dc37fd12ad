#pragma once
// The holder a figure hangs from: the first arrow not yet spent that strikes it lets its hanging object
// (child 0) drop under gravity, and the holder is gone 2 s later. Later hits do nothing.

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"

namespace toval {

class _HangingtargetFall : public Script {
public:
    static constexpr float kRemoveSeconds = 2.0f;

    Ref<Collider> foxMeshCol;
    bool isOnce = false;

    static void describe(ClassBuilder<_HangingtargetFall>& c);
    void firstFrame() override { isOnce = true; }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
