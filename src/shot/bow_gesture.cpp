/*
 * Turns press, hold and release of the pointer into a drawn bow and a loosed arrow. The first hold
 * starts a clock, a hold past kDrawDelay begins the draw, and a release fires only once the draw
 * animation has played through and kReleaseDelay has passed. _isDownReady, _isOnceShoot and
 * _isOverReady carry that progress from call to call. readyGesture() has to run first, as it sets
 * them and finds the score manager. isShooting, set by a shot, is cleared when the arrow's flight
 * hands the view back.
 */
#include "shot/bow_gesture.h"

#include <algorithm>

#include "audio/sound_once.h"
#include "navigation/keys/keys.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"
#include "scoring/level_judge.h"
#include "shot/LevelWind.h"
#include "shot/arrow_flight.h"
#include "shot/skill_level.h"

namespace toval {

void BowGesture::readyGesture() {
    _isOverReady = false;
    _isDownReady = true;
    isShooting = false;
    isDrawingBow = false;
    fovAkt = fovMax;
    arrowCam->setEnabled(false);
    aimCam->setEnabled(true);
    targetCam->setEnabled(false);
    _isOnceShoot = true;
    if (crossHair) crossHair->setActive(false);
    scoreManagerObj = find("scoreManager");
    // Once every first-frame step has run, the judges know the level's arrows.
    engine().callAfter(*this, 0.0f, [this] { prepareArrows(); });
}

// The level's arrows stay where they strike: they are copied while the level starts, so that no shot builds one.
void BowGesture::prepareArrows() {
    int allowed = 0;
    // The largest allowance counts, not the sum, and a judge without a limit counts as 0: limits
    // of 3 and 5 prepare 5 copies.
    forEachJudge(scoreManagerObj.get(), [&](const LevelJudge* judge) {
        allowed = std::max(allowed, judge->standing().arrowsAllowed.value_or(0));
    });
    if (arrow) engine().prepareCopies(*arrow, size_t(allowed));
    arrowsLoosed_.reserve(std::min(size_t(allowed), size_t(arrowsKeptStanding)));
}

bool BowGesture::inShootingArea() const {
    return !rules_.shootingLine || input().pointerPosition().y > *rules_.shootingLine;
}

// A touch that went down on a button of the level's controls is the button's, never the bow's.
bool BowGesture::touchOnAControl() const {
    // Tested where the touch began, so a hold that later slides over a button still belongs to the
    // bow.
    UiSystem* ui = uiOf(engine());
    return ui && ui->buttonAt(ui->pixelToUi(input().pressPosition()));
}

void BowGesture::holdBlock() {
    if (inputBlocked() || !inShootingArea() || touchOnAControl()) return;
    reached(GestureStage::held);
    if (_isDownReady) {
        _isDownReady = false;
        _tempTimeCount = time().time();
        reached(GestureStage::clockStarted);
    }
    // _isOnceShoot lets this run once per draw, so the sound, the trigger and the single zoom step
    // are not repeated on later frames of the hold.
    if (time().time() - _tempTimeCount > kDrawDelay && _isOnceShoot) {
        playSoundOnce(sceneObject(), drawBow, prefs());
        _isOnceShoot = false;
        _isOverReady = true;
        fovAkt = glm::clamp(fovAkt - kZoomStep, fovMin, fovMax);
        aimCam->fieldOfView = fovAkt;
        setBowTrigger("hitTrigger");
        if (crossHair && sightShown()) crossHair->setActive(true);
        reached(GestureStage::drawBegun);
    }
}

// The highest skill level shoots without the crosshair.
bool BowGesture::sightShown() const {
    const LevelWind* wind = LevelWind::of(engine());
    return !wind || skillRules(wind->skill()).crosshairShown;
}

void BowGesture::pressBlock() {
    if (isDrawingBow || isShooting || inputBlocked() || !inShootingArea() || touchOnAControl()) return;
    isDrawingBow = true;
    reached(GestureStage::pressAccepted);
}

void BowGesture::releaseBlock() {
    reached(GestureStage::released);
    if (isShooting || inputBlocked() || !_isOverReady) return;
    reached(GestureStage::releaseAccepted);
    SceneObject* bowObject = bow();
    const Animator* animator = bowObject ? bowObject->get<Animator>() : nullptr;
    // Above 1 the animation has run its full length; a release before that only lets the bow go
    // back, without a shot.
    if (animator && animator->isInState("BowString") && animator->normalizedTime() > 1.0f) {
        reached(GestureStage::drawPlayedThrough);
        // Counted from the start of the hold, not from the start of the draw.
        if (time().time() - _tempTimeCount > kReleaseDelay) {
            reached(GestureStage::aboutToFire);
            fireArrow();
            reached(GestureStage::fired);
        }
    }
    reached(GestureStage::releaseDone);
    setBowTrigger("backTrigger");
    isDrawingBow = false;
    _isOnceShoot = true;
    _isOverReady = false;
    _isDownReady = true;
}

void BowGesture::letGoOfTheBow() {
    // The string is sent back only if the draw had begun, as only then was hitTrigger set.
    if (_isOverReady) setBowTrigger("backTrigger");
    if (crossHair) crossHair->setActive(false);
    isDrawingBow = false;
    _isOnceShoot = true;
    _isOverReady = false;
    _isDownReady = true;
}

void BowGesture::makeRoomForAnArrow() {
    if (arrowsLoosed_.size() < size_t(arrowsKeptStanding)) return;
    // With 3 kept and oldestArrow_ at 0, the fourth shot removes the arrow in slot 0, takes that
    // slot and moves oldestArrow_ to 1.
    if (SceneObject* oldest = arrowsLoosed_[oldestArrow_].get()) destroy(oldest);
}

void BowGesture::fireArrow() {
    playSoundOnce(sceneObject(), releaseBow, prefs());
    SceneObject& camera = aimCam->sceneObject();
    const Vec3 aim = camera.localEuler();
    SceneObject* bowObject = bow();
    const Vec3 at = (bowObject ? bowObject->position() : camera.position()) + Vec3(0, kSpawnLift, 0);
    makeRoomForAnArrow();
    arrowGO = spawn(*arrow, at, quatFromEuler({0, aim.y, 360.0f - aim.x}));
    // Without an arrow isShooting stays false, since no flight would come to clear it, and the
    // judges are told of no shot.
    if (!arrowGO) return;
    if (arrowsLoosed_.size() < size_t(arrowsKeptStanding)) {
        arrowsLoosed_.push_back(arrowGO);
    } else {
        arrowsLoosed_[oldestArrow_] = arrowGO;
        oldestArrow_ = (oldestArrow_ + 1) % arrowsLoosed_.size();
    }
    arrowGO->setName("Arrow");
    if (auto* flight = arrowGO->get<ArrowFlight>()) {
        flight->shootArrow(aim);
        flight->setCam(arrowCam.get(), true);
        flight->mainCam = aimCam;
        flight->windSpeed = windSpeed;
        // The arrow's firstFrame() compares itself with this controller's arrowGO; without this
        // link it would not free the controller at its end.
        flight->gameManager = ObjectRef(&sceneObject());
    }
    isShooting = true;
    fovAkt = fovMax;
    aimCam->fieldOfView = fovMax;
    if (crossHair) crossHair->setActive(false);
    forEachJudge(scoreManagerObj.get(), [](LevelJudge* judge) { judge->shotFired(); });
}

std::optional<float> BowGesture::drawProgress() const {
    if (!isDrawingBow || isShooting || _isDownReady || inputBlocked() || !input().pointerHeld()) return std::nullopt;
    const float held = float(time().time() - _tempTimeCount);
    // The wait fills the first half and the animation the second: half of kDrawDelay gives 0.25,
    // an animation at 0.6 gives 0.8.
    if (!_isOverReady) return 0.5f * glm::clamp(held / kDrawDelay, 0.0f, 1.0f);
    const SceneObject* bowObject = bow();
    const Animator* animator = bowObject ? bowObject->get<Animator>() : nullptr;
    if (!animator || !animator->isInState("BowString")) return 0.5f;
    return 0.5f + 0.5f * glm::clamp(animator->normalizedTime(), 0.0f, 1.0f);
}

SceneObject* BowGesture::bow() const {
    return aimCam ? aimCam->sceneObject().child(kBowChild) : nullptr;
}

void BowGesture::setBowTrigger(const char* trigger) const {
    SceneObject* bowObject = bow();
    if (Animator* animator = bowObject ? bowObject->get<Animator>() : nullptr) animator->setTrigger(trigger);
}

void BowGesture::loadMainMenu() {
    loadScene(scenes::kMenu);
}

}  // namespace toval
