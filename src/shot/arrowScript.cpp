#include "shot/arrowScript.h"

#include <cmath>

#include "navigation/keys/keys.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/prefs/pref_store.h"
#include "platform/time/time.h"
#include "platform/visual/visuals.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"
#include "scoring/_ScoreManager.h"
#include "shot/shooot.h"
#include "targets/LapModeScript.h"

namespace toval {

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void arrowScript::describe(ClassBuilder<arrowScript>& c) {
    c.field("velo", &arrowScript::velo)
        .field("InitialVelo", &arrowScript::InitialVelo)
        .field("swooshArrow", &arrowScript::swooshArrow)
        .field("arrowHit", &arrowScript::arrowHit)
        .op("slowMotion", &arrowScript::slowMotion)
        .op("afetrHit", &arrowScript::afetrHit);
}

TOVAL_SCRIPT(arrowScript);

void arrowScript::shootArrow(const Vec3& aimEuler) {
    playSound(swooshArrow);
    isStuck = false;
    const Quat launch = quatFromEuler({0.0f, aimEuler.y - 90.0f, 360.0f - aimEuler.x});
    if (auto* body = sceneObject().get<RigidBody>()) body->push(launch * InitialVelo, Push::velocity);
}

void arrowScript::setCam(Camera* cam, bool active) {
    arrowCam = Ref<Camera>(cam);
    if (cam) cam->setEnabled(active);
}

void arrowScript::slowMotion(float motionScale) { time().setTimeScale(motionScale); }

void arrowScript::firstFrame() {
    isCollisionOccured = false;
    istargetHit = false;
    isOnceBeyond = isOnceSlowMo = isOnceFastMo = true;
    aimCamera = find("AimCamera");
    scoreMgrObj = find("scoreManager");
}

void arrowScript::everyFrame() {
    RigidBody* body = sceneObject().get<RigidBody>();
    if (isStuck) {
        if (body && !body->isKinematic() && !istargetHit) body->setKinematic(true);
        return;
    }
    const Vec3 v = body ? body->velocity() : Vec3(0.0f);
    if (glm::dot(v, v) >= 1e-10f)
        sceneObject().setEuler({0.0f, -std::atan2(v.z, v.x) * kRadToDeg, std::atan2(v.y, v.x) * kRadToDeg});
    const float d = glm::distance(kRangeReference, sceneObject().position());
    if (d < kSlowMotionRange && arrowCam) {
        followWithCamera();
        if (isOnceSlowMo) {
            time().setTimeScale(kSlowMotionScale);
            isOnceSlowMo = false;
        }
    }
    if (d > kOutOfRange && isOnceBeyond) {
        tellJudgesOfAMiss();
        isOnceBeyond = false;
        afetrHit();
    }
}

void arrowScript::followWithCamera() {
    SceneObject& arrow = sceneObject();
    SceneObject& follow = arrowCam->sceneObject();
    follow.setRotation(arrow.rotation() * quatFromEuler({10, 90, 0}));
    const Camera* main = Camera::findMain(engine());
    if (!main) return;
    const Vec3 view = main->sceneObject().euler();
    const float yaw = view.y;
    const bool lookingDown = view.x >= 340.0f && view.x < 350.0f;
    if (yaw > 90.0f) follow.setPosition(arrow.position() + (lookingDown ? Vec3(-2.5f, -1, 0) : Vec3(-2.5f, 0.3f, 0)));
    if (yaw < 90.0f) {
        if (lookingDown) {
            follow.setPosition(arrow.position() + Vec3(-2.5f, -1, -1));
            const Vec3 own = arrow.euler();
            arrow.setEuler({own.x, own.y, own.z - 3.0f});
        } else {
            follow.setPosition(arrow.position() + Vec3(-2.5f, 0.3f, -1));
        }
    }
}

void arrowScript::afetrHit() {
    if (auto* body = sceneObject().get<RigidBody>()) body->setUseGravity(true);
    isCollisionOccured = true;
    istargetHit = false;
    destroy(&sceneObject(), 4.0f);
    startSequence("waitThree", waitThree());
}

void arrowScript::stopDead(bool makeKinematic) {
    RigidBody* body = sceneObject().get<RigidBody>();
    if (!body) return;
    body->setVelocity(Vec3(0.0f));
    if (makeKinematic) body->setKinematic(true);
    body->setFreezePosition(glm::bvec3(true));
}

void arrowScript::tellJudgesOfAMiss() const {
    if (!scoreMgrObj) return;
    if (scoreMgrObj->get<_ArrowBassedScore>()) _ArrowBassedScore::calculateArrowBassedScore();
    if (scoreMgrObj->get<_RapidScore>()) {
        log("Inside Rapid Score");
        _RapidScore::calRapidScore();
    }
    if (scoreMgrObj->get<ArrowAndTargetBassed>()) ArrowAndTargetBassed::calculateArrowBassedScore();
}

void arrowScript::contactBegan(const Collision& collision) {
    SceneObject* other = collision.other.get();
    if (!other) return;
    if (other->hasTag("Target")) {
        playSound(arrowHit);
        RigidBody* body = sceneObject().get<RigidBody>();
        if (body) body->setVelocity(Vec3(0.0f));
        const std::string& name = other->name();
        if (name == "ArcheryTarget" || name == "HangingTarget" || name == "RapidTarget") {
            if (body) {
                body->setKinematic(true);
                body->setFreezePosition(glm::bvec3(true));
            }
            sceneObject().setParent(other);
        }
        isStuck = true;
        isCollisionOccured = true;
        if (scoreMgrObj) {
            if (scoreMgrObj->get<_ScoreManager>()) {
                _ScoreManager::noOftargetHit += 1;
                _ScoreManager::calculateScoreOnHit(_ScoreManager::noOftargetHit);
            }
            if (scoreMgrObj->get<_ArrowBassedScore>()) {
                _ArrowBassedScore::noOfTargetHittedByArrow += 1;
                _ArrowBassedScore::calculateArrowBassedScore();
                log("Inside Kite");
            }
            if (scoreMgrObj->get<LapModeScript>() && name != "RapidTarget") LapModeScript::islapOn = true;
            if (scoreMgrObj->get<ArrowAndTargetBassed>() && name != "RapidTarget") {
                ArrowAndTargetBassed::_noOfTargetHittedByArrow += 1;
                ArrowAndTargetBassed::calculateArrowBassedScore();
                log("Inside ArrowAndTargetBassed Score");
            }
        }
        istargetHit = true;
        startSequence("waitThree", waitThree());
    }
    if (other->hasTag("Terrain")) {
        stopDead(true);
        isStuck = true;
        isCollisionOccured = true;
        tellJudgesOfAMiss();
        destroy(&sceneObject(), 3.0f);
        istargetHit = false;
        sceneObject().setParent(other);
        startSequence("waitThree", waitThree());
    }
    if (other->name() == "cart") {
        playSound(arrowHit);
        stopDead(false);
        isStuck = true;
        const shooot* controller = gameManager ? gameManager->get<shooot>() : nullptr;
        if (controller && controller->risingText && arrowCam) {
            const SceneObject& follow = arrowCam->sceneObject();
            SceneObject* text = spawn(*controller->risingText, follow.position() + Vec3(0, -3, 3), follow.rotation()).get();
            text->setName("rt");
            if (Text3D* label = text->findInChildren<Text3D>()) label->text = "Missed. 0 Points";
        }
        isCollisionOccured = true;
        istargetHit = false;
        startSequence("waitThree", waitThree());
    }
    if (other->hasTag("SpinWheel")) {
        playSound(arrowHit);
        stopDead(true);
        isStuck = true;
        isCollisionOccured = true;
        sceneObject().setParent(other);
        istargetHit = false;
        startSequence("waitThree", waitThree());
    }
}

Sequence arrowScript::waitThree() {
    if (isOnceFastMo) {
        time().setTimeScale(1.0f);
        isOnceFastMo = false;
    }
    co_await waitSeconds(1.0f);
    if (mainCam) {
        mainCam->fieldOfView = 60.0f;
        mainCam->sceneObject().setLocalEuler({0, 90, 0});
        mainCam->setEnabled(true);
    }
    if (arrowCam) arrowCam->setEnabled(false);
    if (shooot* controller = gameManager ? gameManager->get<shooot>() : nullptr) controller->isShooting = false;
    stopSequences("waitThree");
}

void arrowScript::playSound(const SoundClip& clip) const {
    if (prefs().getInt(keys::kSound) != 0) return;
    if (auto* source = sceneObject().get<SoundSource>()) source->playOnce(clip);
}

}  // namespace toval
