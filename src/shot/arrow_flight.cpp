#include "shot/arrow_flight.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "audio/sound_once.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/time/time.h"
#include "platform/visual/visuals.h"
#include "shot/LevelWind.h"
#include "shot/bow_gesture.h"

namespace toval {

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void ArrowFlight::shootArrow(const Vec3& aimEuler) {
    playSound(swooshArrow);
    launched();
    isStuck = false;
    launchedAt_ = time().time();
    loosedFrom_ = sceneObject().position();
    if (const LevelWind* wind = LevelWind::of(engine())) {
        windSpeed = wind->strength();
        windPush_ = wind->push();
    }
    const Quat launch = quatFromEuler({0.0f, aimEuler.y - 90.0f, 360.0f - aimEuler.x});
    RigidBody* body = sceneObject().get<RigidBody>();
    if (!body) return;
    body->push(launch * InitialVelo, Push::velocity);
    // The arrow is drawn before its first flight step: it leaves the bow already facing its flight.
    faceFlight(body->velocity());
}

void ArrowFlight::setCam(Camera* cam, bool active) {
    arrowCam = Ref<Camera>(cam);
    if (cam) cam->setEnabled(active);
}

void ArrowFlight::slowMotion(float motionScale) {
    time().setTimeScale(motionScale);
}

void ArrowFlight::firstFrame() {
    isCollisionOccured = false;
    istargetHit = false;
    isOnceBeyond = isOnceSlowMo = isOnceFastMo = true;
    aimCamera = find("AimCamera");
    scoreMgrObj = find("scoreManager");
    const BowGesture* controller = gameManager ? gameManager->get<BowGesture>() : nullptr;
    loosedByItsController_ = controller && controller->arrowGO.get() == &sceneObject();
}

// Each step's push goes into the velocity before the step moves the arrow. An arrow loosed within a physics
// step (the computer-archer levels' controller) has been moved once, unpushed, before its own first step:
// that step's push is owed too, and the arrow is short of the drift only by one step's push over one step.
void ArrowFlight::physicsStep() {
    if (windPush_ == Vec3(0.0f) || isStuck || falling_ || isCollisionOccured) return;
    RigidBody* body = sceneObject().get<RigidBody>();
    if (!body || body->isKinematic()) return;
    const float steps = windBlown_ || sceneObject().position() == loosedFrom_ ? 1.0f : 2.0f;
    windBlown_ = true;
    body->push(windPush_ * (time().physicsStepTime() * steps), Push::velocity);
}

void ArrowFlight::flightStep() {
    RigidBody* body = sceneObject().get<RigidBody>();
    if (falling_) {
        fallToTheGround(body);
        return;
    }
    if (isStuck) {
        if (body && !body->isKinematic() && !istargetHit) body->setKinematic(true);
        return;
    }
    faceFlight(body ? body->velocity() : Vec3(0.0f));
    const float d = glm::distance(kRangeReference, sceneObject().position());
    if (d < kSlowMotionRange && arrowCam) {
        followWithCamera();
        if (isOnceSlowMo) {
            time().setTimeScale(kSlowMotionScale);
            isOnceSlowMo = false;
        }
    }
    if (isOnceBeyond && (d > kOutOfRange || flightHasStalled(body))) endOutOfRange();
}

bool ArrowFlight::flightHasStalled(const RigidBody* body) const {
    if (time().time() - launchedAt_ > kLongestFlight) return true;
    return body && glm::length(body->velocity()) < kStalledSpeed;
}

void ArrowFlight::endOutOfRange() {
    missed();
    isOnceBeyond = false;
    afetrHit();
}

// The nose is the arrow's local +x.
void ArrowFlight::faceFlight(const Vec3& v) {
    if (glm::dot(v, v) >= 1e-10f)
        sceneObject().setEuler({0.0f, -std::atan2(v.z, v.x) * kRadToDeg, std::atan2(v.y, v.x) * kRadToDeg});
}

void ArrowFlight::followWithCamera() {
    SceneObject& arrow = sceneObject();
    SceneObject& follow = arrowCam->sceneObject();
    follow.setRotation(arrow.rotation() * quatFromEuler({10, 90, 0}));
    const Camera* main = Camera::findMain(engine());
    if (!main) return;
    const Vec3 view = main->sceneObject().euler();
    const float yaw = view.y;
    const bool lookingDown = view.x >= 340.0f && view.x < 350.0f;
    // The rest pose after every shot looks exactly along +x (yaw 90): a straight shot rides behind the arrow too.
    if (yaw >= 90.0f) follow.setPosition(arrow.position() + (lookingDown ? Vec3(-2.5f, -1, 0) : Vec3(-2.5f, 0.3f, 0)));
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

void ArrowFlight::afetrHit() {
    if (auto* body = sceneObject().get<RigidBody>()) body->setUseGravity(true);
    isCollisionOccured = true;
    istargetHit = false;
    destroy(&sceneObject(), 4.0f);
    startSequence("waitThree", waitThree());
}

void ArrowFlight::stopDead(bool makeKinematic) {
    RigidBody* body = sceneObject().get<RigidBody>();
    if (!body) return;
    body->setVelocity(Vec3(0.0f));
    if (makeKinematic) body->setKinematic(true);
    body->setFreezePosition(glm::bvec3(true));
}

// A stuck arrow no longer collides: the next arrow at the same spot flies past its nock into the target.
void ArrowFlight::settle() {
    isStuck = true;
    if (auto* collider = sceneObject().get<Collider>()) collider->setEnabled(false);
}

// What the arrow struck bursts, breaks or drops away: the arrow drops too, without a collider of its own, so
// it passes through whatever stands below and comes to rest on the ground.
void ArrowFlight::startFalling() {
    if (auto* body = sceneObject().get<RigidBody>()) body->setUseGravity(true);
    falling_ = true;
    fellFrom_ = sceneObject().position();
    fellAt_ = time().time();
}

void ArrowFlight::fallToTheGround(RigidBody* body) {
    SceneObject& arrow = sceneObject();
    const Vec3 now = arrow.position();
    const float drop = glm::distance(fellFrom_, now);
    std::optional<float> nearest;
    SceneObject* ground = nullptr;
    if (drop > 0.0f) {
        const Ray way{fellFrom_, (now - fellFrom_) / drop};
        for (SceneObject* terrain : engine().findAllWithTag("Terrain")) {
            const Collider* collider = terrain->get<Collider>();
            const std::optional<float> hit = collider ? collider->raycast(way, drop) : std::nullopt;
            if (hit && (!nearest || *hit < *nearest)) {
                nearest = hit;
                ground = terrain;
            }
        }
    }
    if (!nearest) {
        fellFrom_ = now;
        if (time().time() - fellAt_ > kLongestFall) destroy(&arrow);
        return;
    }
    falling_ = false;
    if (body) {
        body->setVelocity(Vec3(0.0f));
        body->setKinematic(true);
        body->setFreezePosition(glm::bvec3(true));
    }
    const Vec3 yawOnly{0.0f, arrow.euler().y, 0.0f};
    arrow.setPosition(fellFrom_ + (now - fellFrom_) / drop * *nearest + Vec3(0.0f, kLyingHeight, 0.0f));
    arrow.setEuler(yawOnly);
    arrow.setParent(ground);
}

bool ArrowFlight::sticksInto(const SceneObject& target) const {
    const std::vector<std::string_view>& names = rules_.stickingTargets;
    return std::find(names.begin(), names.end(), target.name()) != names.end();
}

void ArrowFlight::contactBegan(const Collision& collision) {
    SceneObject* other = collision.other.get();
    if (!other || !answersContact()) return;
    if (other->hasTag("Target")) {
        playSound(arrowHit);
        RigidBody* body = sceneObject().get<RigidBody>();
        if (body) body->setVelocity(Vec3(0.0f));
        if (sticksInto(*other)) {
            if (body) {
                body->setKinematic(true);
                body->setFreezePosition(glm::bvec3(true));
            }
            sceneObject().setParent(other);
        } else {
            startFalling();
        }
        settle();
        isCollisionOccured = true;
        struckTarget(*other);
        istargetHit = true;
        startSequence("waitThree", waitThree());
    }
    if (other->hasTag("Terrain")) {
        stopDead(true);
        settle();
        isCollisionOccured = true;
        missed();
        destroy(&sceneObject(), 3.0f);
        istargetHit = false;
        sceneObject().setParent(other);
        startSequence("waitThree", waitThree());
    }
    if (other->name() == "cart") {
        playSound(arrowHit);
        stopDead(false);
        settle();
        const BowGesture* controller = gameManager ? gameManager->get<BowGesture>() : nullptr;
        if (controller && controller->risingText && arrowCam) {
            const SceneObject& follow = arrowCam->sceneObject();
            if (SceneObject* text =
                    spawn(*controller->risingText, follow.position() + Vec3(0, -3, 3), follow.rotation()).get()) {
                text->setName("rt");
                if (Text3D* label = text->findInChildren<Text3D>()) label->text = "Missed. 0 Points";
            }
        }
        isCollisionOccured = true;
        istargetHit = false;
        startSequence("waitThree", waitThree());
    }
    if (other->hasTag("SpinWheel")) {
        playSound(arrowHit);
        stopDead(true);
        settle();
        isCollisionOccured = true;
        sceneObject().setParent(other);
        istargetHit = false;
        startSequence("waitThree", waitThree());
    }
}

void ArrowFlight::endFlight() {
    if (flightOver_) return;
    flightOver_ = true;
    flightEnded();
}

Sequence ArrowFlight::waitThree() {
    endFlight();
    giveTimeBack();
    co_await waitSeconds(1.0f);
    giveViewBack();
    stopSequences("waitThree");
}

// A figure that goes takes the arrow in it along, before or while its flight ends: what the end of the
// flight would give back, it gives back at once. An older arrow gone later leaves the next one's flight be.
void ArrowFlight::destroying() {
    endFlight();
    const BowGesture* controller = gameManager ? gameManager->get<BowGesture>() : nullptr;
    const SceneObject* latest = controller ? controller->arrowGO.get() : nullptr;
    if (viewGivenBack_ || (latest && latest != &sceneObject())) return;
    giveTimeBack();
    giveViewBack();
}

// Only the arrow that slowed the time gives it back: the computer archer's arrows, never followed, leave the
// player's slow motion alone.
void ArrowFlight::giveTimeBack() {
    if (!isOnceFastMo || isOnceSlowMo) return;
    time().setTimeScale(1.0f);
    isOnceFastMo = false;
}

void ArrowFlight::giveViewBack() {
    viewGivenBack_ = true;
    if (mainCam) {
        mainCam->fieldOfView = 60.0f;
        mainCam->sceneObject().setLocalEuler({0, 90, 0});
        mainCam->setEnabled(true);
    }
    if (arrowCam) arrowCam->setEnabled(false);
    BowGesture* controller = gameManager ? gameManager->get<BowGesture>() : nullptr;
    if (controller && loosedByItsController_) controller->isShooting = false;
}

void ArrowFlight::playSound(const SoundClip& clip) const {
    playSoundOnce(sceneObject(), clip, prefs());
}

}  // namespace toval
