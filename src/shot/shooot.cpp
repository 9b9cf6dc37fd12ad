/*
 * Hands the pointer state of each frame to the inherited hold, press and release blocks and
 * records in reached() the stages they mark. The three level flags are static, so one set of
 * values serves every controller and level script, and inputBlocked() reads them to hold the
 * gesture back. Losing the focus or being paused sets isPaused; within this class only
 * firstFrame() clears it.
 */
#include "shot/shooot.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace toval {

void shooot::describe(ClassBuilder<shooot>& c) {
    c.field("arrow", &shooot::arrow)
        .required()
        .field("aimCam", &shooot::aimCam)
        .required()
        .field("arrowCam", &shooot::arrowCam)
        .required()
        .field("targetCam", &shooot::targetCam)
        .required()
        .field("risingText", &shooot::risingText)
        .field("crossHair", &shooot::crossHair)
        .field("TovalHand", &shooot::TovalHand)
        .field("drawBow", &shooot::drawBow)
        .field("releaseBow", &shooot::releaseBow)
        .field("fanfare", &shooot::fanfare)
        .field("fovMax", &shooot::fovMax)
        .field("fovMin", &shooot::fovMin)
        .field("arrowsKeptStanding", &shooot::arrowsKeptStanding, 1, BowGesture::kMostArrowsKeptStanding)
        .field("distances", &shooot::distances)
        .op("loadMainMenu", &shooot::loadMainMenu)
        .op<bool>("Shooting", &shooot::Shooting)
        .classField(&shooot::isLevelCompleted)
        .classField(&shooot::isLevelfailed)
        .classField(&shooot::isPaused);
}

// The flags are static and outlive the controller, so they are reset here; a flag left set by the
// previous level would block input from the first frame.
void shooot::firstFrame() {
    readyGesture();
    pauseButton = find("PauseBtn");
    isLevelCompleted = false;
    isLevelfailed = false;
    isPaused = false;
    handAnimOn = true;
}

// When several pointer states are true in one frame, the hold is handled before the press and the
// press before the release.
void shooot::everyFrame() {
    const Input& pointer = input();
    if (pointer.pointerHeld()) holdBlock();
    if (pointer.pointerDown()) pressBlock();
    if (pointer.pointerUp()) releaseBlock();
}

// Only losing the focus acts. Getting it back leaves isPaused set, so play does not resume by
// itself.
void shooot::focusChanged(bool focused) {
    if (!focused) pauseUnseen();
}

void shooot::pauseChanged(bool paused) {
    if (paused) pauseUnseen();
}

// A level in play waits for the player in its paused dialog, its clock held, rather than playing on unseen.
void shooot::pauseUnseen() {
    // A level already won or lost has no play left to hold, so neither the bow nor the flag is
    // touched.
    if (isLevelCompleted || isLevelfailed) return;
    letGoOfTheBow();
    isPaused = true;
}

// The stage markers say how far the last gesture got; the pause button hides while the bow may be drawn.
void shooot::reached(GestureStage stage) {
    switch (stage) {
        case GestureStage::held:
            log("firstifff");
            // This stage comes with every held frame that may draw, so the call repeats; a scene
            // without a "PauseBtn" leaves the reference empty.
            if (pauseButton) pauseButton->setActive(false);
            break;
        case GestureStage::clockStarted:
            checkStr = "111111";
            break;
        case GestureStage::drawBegun:
            checkStr = "22222";
            break;
        case GestureStage::pressAccepted:
            checkStr = "3333";
            log("firstifff2");
            break;
        case GestureStage::released:
            handAnimOn = true;
            // Every release marks this stage, whether or not an arrow flies, so a button hidden by
            // a hold that never fired comes back too.
            if (pauseButton) pauseButton->setActive(true);
            checkStr = "777777";
            break;
        case GestureStage::releaseAccepted:
            checkStr = "444444";
            break;
        case GestureStage::drawPlayedThrough:
            checkStr = "555555";
            break;
        case GestureStage::aboutToFire:
            checkStr = "66666";
            break;
        // Neither stage touches the marker, which keeps the text of the stage marked before.
        case GestureStage::fired:
        case GestureStage::releaseDone:
            break;
    }
}

TOVAL_SCRIPT(shooot);

}  // namespace toval
