/*
 * Passes pointer input to the bow's gesture blocks once per physics step while gameState is game.
 * everyFrame keeps the presses and releases of frames that had no step, and the next step takes
 * them. Focus and background changes meet in holdWhileAway, which lets go of the bow and stops
 * game time. The two static result flags are cleared on the first frame and read by the judges,
 * the computer archer and the dialog scripts.
 */
#include "versus/shoootAI.h"

#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/time/time.h"
#include "shot/shooot.h"

namespace toval {

// Each required() applies to the field named just before it.
void shoootAI::describe(ClassBuilder<shoootAI>& c) {
    c.field("arrow", &shoootAI::arrow)
        .required()
        .field("aimCam", &shoootAI::aimCam)
        .required()
        .field("arrowCam", &shoootAI::arrowCam)
        .required()
        .field("targetCam", &shoootAI::targetCam)
        .required()
        .field("risingText", &shoootAI::risingText)
        .field("crossHair", &shoootAI::crossHair)
        .field("drawBow", &shoootAI::drawBow)
        .field("releaseBow", &shoootAI::releaseBow)
        .field("fanfare", &shoootAI::fanfare)
        .field("fovMax", &shoootAI::fovMax)
        .field("fovMin", &shoootAI::fovMin)
        .field("arrowsKeptStanding", &shoootAI::arrowsKeptStanding, 1, BowGesture::kMostArrowsKeptStanding)
        .field("distances", &shoootAI::distances)
        .op("loadMainMenu", &shoootAI::loadMainMenu)
        .op<bool>("Shooting", &shoootAI::Shooting)
        .classField(&shoootAI::isAILevelCompleted)
        .classField(&shoootAI::isAILevelfailed);
}

TOVAL_SCRIPT(shoootAI);

void shoootAI::firstFrame() {
    readyGesture();
    // Left set from the last level, these would make the computer archer and the judges take the
    // new level as decided.
    isAILevelCompleted = false;
    isAILevelfailed = false;
    // The aiming camera answers to the flags of the levels of the modes, which those levels leave set when
    // they are won, lost or left paused (and the back key sets here): a numbered level starts with none.
    shooot::isLevelCompleted = false;
    shooot::isLevelfailed = false;
    shooot::isPaused = false;
}

void shoootAI::physicsStep() {
    if (gameState != GameStates::game) return;
    const Input& pointer = input();
    const bool pressed = pointer.pointerDown() || pressWaiting_;
    const bool released = pointer.pointerUp() || releaseWaiting_;
    // Cleared as soon as they are read, so a kept press or release serves one step only.
    pressWaiting_ = releaseWaiting_ = false;
    steppedFrame_ = time().frameCount();
    // With the release first, a release and a new press met in the same step end the old gesture
    // before the next one starts.
    if (released) releaseBlock();
    if (pointer.pointerHeld()) holdBlock();
    if (pressed) pressBlock();
}

void shoootAI::everyFrame() {
    // A step in this frame has already read the pointer; keeping its events as well would handle
    // them twice.
    if (steppedFrame_ == time().frameCount()) return;
    pressWaiting_ = pressWaiting_ || input().pointerDown();
    releaseWaiting_ = releaseWaiting_ || input().pointerUp();
}

void shoootAI::focusChanged(bool focused) {
    unfocused_ = !focused;
    holdWhileAway();
}

void shoootAI::pauseChanged(bool paused) {
    inBackground_ = paused;
    holdWhileAway();
}

void shoootAI::holdWhileAway() {
    const bool away = unfocused_ || inBackground_;
    // The scale is saved only at the first of the two causes. Losing focus at scale 1 and then
    // going to the background keeps the saved 1; saving again would store 0 and time would never
    // run on. It is restored once both causes are gone.
    if (away && !heldTimeScale_) {
        letGoOfTheBow();
        heldTimeScale_ = time().timeScale();
        time().setTimeScale(0.0f);
    } else if (!away && heldTimeScale_) {
        time().setTimeScale(*heldTimeScale_);
        heldTimeScale_.reset();
    }
}

// Only logs the stage; the stages grouped at the end pass without a message.
void shoootAI::reached(GestureStage stage) {
    switch (stage) {
        case GestureStage::clockStarted:
            log("<color=green>11111111111111111</color>");
            break;
        case GestureStage::drawBegun:
            log("<color=yellow>2222222222222222222</color>");
            break;
        case GestureStage::pressAccepted:
            log("XXXXXXXXXXXXXXXXXXXXXXXXX");
            break;
        case GestureStage::drawPlayedThrough:
            log("<color=white>44444444444444</color>");
            break;
        case GestureStage::aboutToFire:
            log("<color=blue>5555555555555555555</color>");
            break;
        case GestureStage::fired:
            log("<color=megenta>6666666666666666666</color>");
            break;
        case GestureStage::releaseDone:
            log("YYYYYYYYYYYYYYYYYYYYYYYYYYYYYY");
            break;
        case GestureStage::held:
        case GestureStage::released:
        case GestureStage::releaseAccepted:
            break;
    }
}

}  // namespace toval
