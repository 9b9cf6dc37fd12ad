/*
 * Carries one arrow from launch to the end of its shot. shooot spawns it, calls shootArrow and
 * hands over the cameras and itself; update then turns the arrow along its velocity and moves the
 * follow camera until a contact sets isStuck. Contacts and misses update the static scores of
 * whichever score scripts the scoreManager object carries. Each handled contact, and afetrHit for
 * an arrow out of range, starts waitThree, which restores speed and cameras and clears the
 * controller's isShooting so the next shot can begin.
 */
#include "shot/arrowScript.h"

#include <cmath>

#include "navigation/keys/keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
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

void arrowScript::shootArrow(const Vec3& eulerangles) {
    playSound(swooshArrow);
    isStuck = false;
    // InitialVelo is given in the arrow's own frame, so the camera angles become a rotation for
    // it. Camera angles of pitch 350 and yaw 90 give {0, 0, 10}: no turn, and a 10 degree tilt
    // about z.
    const Quat launch = quatFromEuler({0.0f, eulerangles.y - 90.0f, 360.0f - eulerangles.x});
    if (auto* body = gameObject().get<RigidBody>()) body->addForce(launch * InitialVelo, ForceMode::VelocityChange);
}

void arrowScript::setCam(Camera* cam, bool active) {
    arrowCam = Ref<Camera>(cam);
    if (cam) cam->setEnabled(active);
}

void arrowScript::slowMotion(float motionScale) { time().setTimeScale(motionScale); }

void arrowScript::start() {
    isCollisionOccured = false;
    istargetHit = false;
    // True means the action is still to come; each flag drops to false once its action has run.
    isOnceBeyond = isOnceSlowMo = isOnceFastMo = true;
    aimCamera = find("AimCamera");
    scoreMgrObj = find("scoreManager");
}

void arrowScript::update() {
    RigidBody* body = gameObject().get<RigidBody>();
    if (isStuck) {
        // Finishes what stopDead(false) leaves open on a cart hit. Target hits are left out
        // through istargetHit, so a target outside the three names in onCollisionEnter does not
        // get a kinematic arrow.
        if (body && !body->isKinematic() && !istargetHit) body->setKinematic(true);
        return;
    }
    const Vec3 v = body ? body->velocity() : Vec3(0.0f);
    // Below a speed of 0.00001 there is no usable direction, so the last orientation stays. A
    // velocity of (10, 10, 0) gives yaw 0 and a tilt of 45 degrees.
    if (glm::dot(v, v) >= 1e-10f)
        gameObject().setEulerAngles({0.0f, -std::atan2(v.z, v.x) * kRadToDeg, std::atan2(v.y, v.x) * kRadToDeg});
    const float d = glm::distance(kRangeReference, gameObject().position());
    if (d < kSlowMotionRange && arrowCam) {
        followWithCamera();
        // Slow motion is set once per arrow; setting it every frame would undo the normal speed
        // that waitThree restores.
        if (isOnceSlowMo) {
            time().setTimeScale(kSlowMotionScale);
            isOnceSlowMo = false;
        }
    }
    // An arrow out of range is not stuck and update keeps running for it, so the flag keeps the
    // miss from being reported again each frame.
    if (d > kOutOfRange && isOnceBeyond) {
        tellJudgesOfAMiss();
        isOnceBeyond = false;
        afetrHit();
    }
}

// Needs arrowCam to be set, which update checks before calling. Without a main camera the follow
// camera turns but does not move.
void arrowScript::followWithCamera() {
    GameObject& arrow = gameObject();
    GameObject& follow = arrowCam->gameObject();
    follow.setRotation(arrow.rotation() * quatFromEuler({10, 90, 0}));
    const Camera* main = Camera::findMain(engine());
    if (!main) return;
    const Vec3 view = main->gameObject().eulerAngles();
    const float yaw = view.y;
    // A pitch of 340 up to 350 equals -20 up to -10 degrees; this band gets the lower camera
    // offset.
    const bool lookingDown = view.x >= 340.0f && view.x < 350.0f;
    if (yaw > 90.0f) follow.setPosition(arrow.position() + (lookingDown ? Vec3(-2.5f, -1, 0) : Vec3(-2.5f, 0.3f, 0)));
    if (yaw < 90.0f) {
        if (lookingDown) {
            follow.setPosition(arrow.position() + Vec3(-2.5f, -1, -1));
            const Vec3 own = arrow.eulerAngles();
            // The 3 degree tilt does not add up in flight, because update first resets the angles
            // from the velocity each frame.
            arrow.setEulerAngles({own.x, own.y, own.z - 3.0f});
        } else {
            follow.setPosition(arrow.position() + Vec3(-2.5f, 0.3f, -1));
        }
    }
}

void arrowScript::afetrHit() {
    if (auto* body = gameObject().get<RigidBody>()) body->setUseGravity(true);
    isCollisionOccured = true;
    istargetHit = false;
    // The delay has to outlast the one second wait in waitThree, which runs on this arrow and
    // gives back the view and the controller.
    destroy(&gameObject(), 4.0f);
    startSequence("waitThree", waitThree());
}

// Halts the body on all three axes. With false, the switch to kinematic is left to the next
// update.
void arrowScript::stopDead(bool makeKinematic) {
    RigidBody* body = gameObject().get<RigidBody>();
    if (!body) return;
    body->setVelocity(Vec3(0.0f));
    if (makeKinematic) body->setKinematic(true);
    body->setFreezePosition(glm::bvec3(true));
}

// Recalculates the scores without raising a hit counter; fireArrow already counted the shot when
// the arrow left the bow.
void arrowScript::tellJudgesOfAMiss() const {
    if (!scoreMgrObj) return;
    if (scoreMgrObj->get<_ArrowBassedScore>()) _ArrowBassedScore::calculateArrowBassedScore();
    if (scoreMgrObj->get<_RapidScore>()) {
        log("Inside Rapid Score");
        _RapidScore::calRapidScore();
    }
    if (scoreMgrObj->get<ArrowAndTargetBassed>()) ArrowAndTargetBassed::calculateArrowBassedScore();
}

// The tag and name tests are separate ifs, not alternatives, so an object matching two of them
// runs both branches.
void arrowScript::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    if (other->compareTag("Target")) {
        playSound(arrowHit);
        RigidBody* body = gameObject().get<RigidBody>();
        if (body) body->setVelocity(Vec3(0.0f));
        const std::string& name = other->name();
        // Only these three targets take the arrow as a child and freeze it, so it moves along with
        // them. On other targets it just loses its velocity.
        if (name == "ArcheryTarget" || name == "HangingTarget" || name == "RapidTarget") {
            if (body) {
                body->setKinematic(true);
                body->setFreezePosition(glm::bvec3(true));
            }
            gameObject().setParent(other);
        }
        isStuck = true;
        isCollisionOccured = true;
        if (scoreMgrObj) {
            if (scoreMgrObj->get<_ScoreManager>()) {
                // The counter rises before the calculation, so the current hit is included: a
                // count of 1 becomes 2, and 2 is passed on.
                _ScoreManager::noOftargetHit += 1;
                _ScoreManager::calculateScoreOnHit(_ScoreManager::noOftargetHit);
            }
            if (scoreMgrObj->get<_ArrowBassedScore>()) {
                _ArrowBassedScore::noOfTargetHittedByArrow += 1;
                _ArrowBassedScore::calculateArrowBassedScore();
                log("Inside Kite");
            }
            // A RapidTarget hit starts no lap and adds nothing to ArrowAndTargetBassed, though the
            // two scores above do count it.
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
    if (other->compareTag("Terrain")) {
        stopDead(true);
        isStuck = true;
        isCollisionOccured = true;
        tellJudgesOfAMiss();
        // Of the contact branches only this one schedules the arrow's removal, again later than
        // the wait in waitThree.
        destroy(&gameObject(), 3.0f);
        istargetHit = false;
        gameObject().setParent(other);
        startSequence("waitThree", waitThree());
    }
    if (other->name() == "cart") {
        playSound(arrowHit);
        stopDead(false);
        isStuck = true;
        const shooot* controller = gameManager ? gameManager->get<shooot>() : nullptr;
        // The text needs the controller, its risingText object and the arrow camera; if one is
        // missing, the hit is handled without it.
        if (controller && controller->risingText && arrowCam) {
            const GameObject& follow = arrowCam->gameObject();
            GameObject* text = spawn(*controller->risingText, follow.position() + Vec3(0, -3, 3), follow.rotation()).get();
            text->setName("rt");
            if (Text3D* label = text->getInChildren<Text3D>()) label->text = "Missed. 0 Points";
        }
        isCollisionOccured = true;
        istargetHit = false;
        startSequence("waitThree", waitThree());
    }
    if (other->compareTag("SpinWheel")) {
        playSound(arrowHit);
        stopDead(true);
        isStuck = true;
        isCollisionOccured = true;
        // As a child of the wheel, the arrow turns with it.
        gameObject().setParent(other);
        istargetHit = false;
        startSequence("waitThree", waitThree());
    }
}

Sequence arrowScript::waitThree() {
    // Normal speed returns before the wait starts, and only once per arrow even if further
    // contacts start this sequence again.
    if (isOnceFastMo) {
        time().setTimeScale(1.0f);
        isOnceFastMo = false;
    }
    co_await waitSeconds(1.0f);
    if (mainCam) {
        // These are the same resting view values that targetRange::switchCamera sets.
        mainCam->fieldOfView = 60.0f;
        mainCam->gameObject().setLocalEulerAngles({0, 90, 0});
        mainCam->setEnabled(true);
    }
    if (arrowCam) arrowCam->setEnabled(false);
    // Until this is cleared, shooot accepts no new press and fires no arrow.
    if (shooot* controller = gameManager ? gameManager->get<shooot>() : nullptr) controller->isShooting = false;
    // Several contacts can each start this sequence; stopping by name covers those still waiting.
    stopSequences("waitThree");
}

void arrowScript::playSound(const SoundClip& clip) const {
    // A stored value of 0 means sound is on; any other value mutes it.
    if (prefs().getInt(keys::kSound) != 0) return;
    if (auto* source = gameObject().get<AudioSource>()) source->playOneShot(clip);
}

}  // namespace toval
