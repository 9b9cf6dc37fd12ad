#pragma once
// A trigger volume in front of a target: an arrow flying in cuts to the close-up camera for 3 s, then
// the view returns to the aiming camera and the level's shot controller is free again.

#include "platform/camera/camera.h"
#include "platform/object/script.h"

namespace toval {

class targetRange : public Script {
public:
    static constexpr float kCloseUpSeconds = 3.0f;
    static constexpr Vec3 kCloseUpOffset{-2.0f, 0.7f, -1.0f};

    Ref<Camera> mainCam;
    Ref<Camera> arrowCam;
    Ref<Camera> targetCam;
    ObjectRef gameManager;

    static void describe(ClassBuilder<targetRange>& c);
    void triggerEntered(Component& other) override;

private:
    Sequence switchCamera();
};

}  // namespace toval
