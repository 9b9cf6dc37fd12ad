#include "shot/shooot.h"

#include "navigation/keys/keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/time/time.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"
#include "shot/arrowScript.h"

namespace toval {

void shooot::describe(ClassBuilder<shooot>& c) {
    c.field("arrow", &shooot::arrow)
        .field("aimCam", &shooot::aimCam)
        .field("arrowCam", &shooot::arrowCam)
        .field("targetCam", &shooot::targetCam)
        .field("risingText", &shooot::risingText)
        .field("crossHair", &shooot::crossHair)
        .field("TovalHand", &shooot::TovalHand)
        .field("drawBow", &shooot::drawBow)
        .field("releaseBow", &shooot::releaseBow)
        .field("fanfare", &shooot::fanfare)
        .field("fovMax", &shooot::fovMax)
        .field("fovMin", &shooot::fovMin)
        .field("distances", &shooot::distances)
        .op("loadMainMenu", &shooot::loadMainMenu)
        .op("Shooting", &shooot::Shooting)
        .classField(&shooot::isLevelCompleted)
        .classField(&shooot::isLevelfailed)
        .classField(&shooot::isPaused);
}

TOVAL_SCRIPT(shooot);

void shooot::firstFrame() {
    _isOverReady = false;
    _isDownReady = true;
    pauseButton = find("PauseBtn");
    isShooting = false;
    isDrawingBow = false;
    fovAkt = fovMax;
    arrowCam->setEnabled(false);
    aimCam->setEnabled(true);
    targetCam->setEnabled(false);
    _isOnceShoot = true;
    if (crossHair) crossHair->setActive(false);
    isLevelCompleted = false;
    isLevelfailed = false;
    isPaused = false;
    scoreManagerObj = find("scoreManager");
    handAnimOn = true;
}

void shooot::everyFrame() {
    const Input& pointer = input();
    if (pointer.pointerHeld()) holdBlock();
    if (pointer.pointerDown()) pressBlock();
    if (pointer.pointerUp()) releaseBlock();
}

void shooot::holdBlock() {
    if (anyLevelFlag() || input().pointerPosition().y <= kShootingLine) return;
    log("firstifff");
    if (_isDownReady) {
        _isDownReady = false;
        _tempTimeCount = time().time();
        checkStr = "111111";
    }
    if (time().time() - _tempTimeCount > kDrawDelay && _isOnceShoot) {
        playSound(drawBow);
        _isOnceShoot = false;
        _isOverReady = true;
        fovAkt = glm::clamp(fovAkt - kZoomStep, fovMin, fovMax);
        aimCam->fieldOfView = fovAkt;
        setBowTrigger("hitTrigger");
        if (crossHair) crossHair->setActive(true);
        checkStr = "22222";
    }
    if (pauseButton) pauseButton->setActive(false);
}

void shooot::pressBlock() {
    if (isDrawingBow || isShooting || anyLevelFlag() || input().pointerPosition().y <= kShootingLine) return;
    isDrawingBow = true;
    checkStr = "3333";
    log("firstifff2");
}

void shooot::releaseBlock() {
    handAnimOn = true;
    if (pauseButton) pauseButton->setActive(true);
    checkStr = "777777";
    if (isShooting || isLevelfailed || isLevelCompleted || !_isOverReady || isPaused) return;
    checkStr = "444444";
    SceneObject* bowObject = bow();
    const Animator* animator = bowObject ? bowObject->get<Animator>() : nullptr;
    if (animator && animator->isInState("BowString") && animator->normalizedTime() > 1.0f) {
        checkStr = "555555";
        if (time().time() - _tempTimeCount > kReleaseDelay) {
            checkStr = "66666";
            fireArrow();
        }
    }
    setBowTrigger("backTrigger");
    isDrawingBow = false;
    _isOnceShoot = true;
    _isOverReady = false;
    _isDownReady = true;
}

void shooot::fireArrow() {
    playSound(releaseBow);
    SceneObject& camera = aimCam->sceneObject();
    const Vec3 aim = camera.localEuler();
    SceneObject* bowObject = bow();
    const Vec3 at = (bowObject ? bowObject->position() : camera.position()) + Vec3(0, kSpawnLift, 0);
    arrowGO = spawn(*arrow, at, quatFromEuler({0, aim.y, 360.0f - aim.x}));
    arrowGO->setName("Arrow");
    if (auto* flight = arrowGO->get<arrowScript>()) {
        flight->shootArrow(aim);
        flight->setCam(arrowCam.get(), true);
        flight->mainCam = aimCam;
        flight->windSpeed = windSpeed;
        flight->gameManager = ObjectRef(&sceneObject());
    }
    isShooting = true;
    fovAkt = fovMax;
    aimCam->fieldOfView = fovMax;
    if (crossHair) crossHair->setActive(false);
    if (!scoreManagerObj) return;
    if (scoreManagerObj->get<_ArrowBassedScore>()) _ArrowBassedScore::noOfHittedArrows += 1;
    if (scoreManagerObj->get<_RapidScore>()) _RapidScore::noOfTargetHit += 1;
    if (scoreManagerObj->get<ArrowAndTargetBassed>()) ArrowAndTargetBassed::_noOfHittedArrows += 1;
}

SceneObject* shooot::bow() const { return aimCam ? aimCam->sceneObject().child(kBowChild) : nullptr; }

void shooot::setBowTrigger(const char* trigger) const {
    SceneObject* bowObject = bow();
    if (Animator* animator = bowObject ? bowObject->get<Animator>() : nullptr) animator->setTrigger(trigger);
}

void shooot::playSound(const SoundClip& clip) const {
    if (prefs().getInt(keys::kSound) != 0) return;
    if (auto* source = sceneObject().get<SoundSource>()) source->playOnce(clip);
}

void shooot::loadMainMenu() { loadScene(scenes::kMenu); }

void shooot::Shooting(bool Shooting) { isShooting = Shooting; }

}  // namespace toval
