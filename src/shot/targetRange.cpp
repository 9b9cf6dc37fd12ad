/*
 * Shows a close-up when an arrow enters the trigger: the target camera takes over at an offset
 * from this object, and a sequence later restores the aiming view and frees the controller.
 */
#include "shot/targetRange.h"

#include "shot/shooot.h"

namespace toval {

void targetRange::describe(ClassBuilder<targetRange>& c) {
    c.field("mainCam", &targetRange::mainCam)
        .field("arrowCam", &targetRange::arrowCam)
        .field("targetCam", &targetRange::targetCam)
        .field("gameManager", &targetRange::gameManager);
}

void targetRange::onTriggerEnter(Component& other) {
    // Matches the name that shooot::fireArrow gives each arrow; anything else passing through is
    // ignored.
    if (other.gameObject().name() != "Arrow") return;
    mainCam->setEnabled(false);
    arrowCam->setEnabled(false);
    targetCam->setEnabled(true);
    targetCam->gameObject().setPosition(gameObject().position() + kCloseUpOffset);
    log("Target Range Hitted");
    startSequence("switchCamera", switchCamera());
}

Sequence targetRange::switchCamera() {
    co_await waitSeconds(kCloseUpSeconds);
    mainCam->fieldOfView = 60.0f;
    mainCam->gameObject().setLocalEulerAngles({0, 90, 0});
    mainCam->setEnabled(true);
    arrowCam->setEnabled(false);
    targetCam->setEnabled(false);
    // arrowScript::waitThree clears the same flag, so whichever sequence ends first allows the
    // next shot.
    if (shooot* controller = gameManager ? gameManager->get<shooot>() : nullptr) controller->isShooting = false;
    stopSequences("switchCamera");
}

}  // namespace toval
