/*
 * Cuts to the close-up camera when an arrow enters the trigger, then lets a timed sequence restore
 * the aiming view and free the shot controller.
 */
#include "shot/targetRange.h"

#include "platform/object/class_registry.h"
#include "shot/bow_gesture.h"

namespace toval {

void targetRange::describe(ClassBuilder<targetRange>& c) {
    c.field("mainCam", &targetRange::mainCam)
        .required()
        .field("arrowCam", &targetRange::arrowCam)
        .required()
        .field("targetCam", &targetRange::targetCam)
        .required()
        .field("gameManager", &targetRange::gameManager);
}

TOVAL_SCRIPT(targetRange);

void targetRange::triggerEntered(Component& other) {
    if (other.sceneObject().name() != "Arrow") return;
    mainCam->setEnabled(false);
    arrowCam->setEnabled(false);
    targetCam->setEnabled(true);
    // The offset is added in world axes: a volume at (10, 1, 4) puts the camera at (8, 1.7, 3).
    targetCam->sceneObject().setPosition(sceneObject().position() + kCloseUpOffset);
    log("Target Range Hitted");
    startSequence("switchCamera", switchCamera());
}

Sequence targetRange::switchCamera() {
    co_await waitSeconds(kCloseUpSeconds);
    mainCam->fieldOfView = 60.0f;
    mainCam->sceneObject().setLocalEuler({0, 90, 0});
    mainCam->setEnabled(true);
    arrowCam->setEnabled(false);
    targetCam->setEnabled(false);
    // The game manager is optional; without it, or without a controller on it, the cameras still
    // switch back.
    if (BowGesture* controller = gameManager ? gameManager->get<BowGesture>() : nullptr) controller->isShooting = false;
    // Comes last because it stops the sequences of this name, this one included.
    stopSequences("switchCamera");
}

}  // namespace toval
