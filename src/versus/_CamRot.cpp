/*
 * Runs the computer archer as a cycle over two static flags: isSystemReady asks for a new pick,
 * isGotTarget says a shot has been prepared. everyFrame picks and turns; physicsStep casts the
 * line of sight and, on meeting the pick, sets the aim and starts the delayed shot. The turning
 * then rests until rearm, called when an arrow's flight ends, sets both flags back. A decided
 * level stops the turning and any shot still waiting.
 */
#include "versus/_CamRot.h"

#include <cmath>

#include "navigation/keys/keys.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/random/random.h"
#include "platform/time/time.h"
#include "shot/CamRot.h"
#include "shot/LevelWind.h"
#include "shot/arrow_flight.h"
#include "versus/shoootAI.h"

namespace toval {

namespace {

// Normalised linear interpolation along the shorter way round.
Quat turnTowards(const Quat& from, Quat to, float fraction) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would go the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - fraction) + to * fraction);
}

}  // namespace

void _CamRot::describe(ClassBuilder<_CamRot>& c) {
    c.field("minimumX", &_CamRot::minimumX)
        .field("maximumX", &_CamRot::maximumX)
        .field("minimumY", &_CamRot::minimumY)
        .field("maximumY", &_CamRot::maximumY)
        .field("sourceObj", &_CamRot::sourceObj)
        .field("arrow", &_CamRot::arrow)
        .field("gameManager", &_CamRot::gameManager)
        .classField(&_CamRot::isSystemReady)
        .classField(&_CamRot::isGotTarget);
}

TOVAL_SCRIPT(_CamRot);

void _CamRot::rearm() {
    isSystemReady = true;
    isGotTarget = false;
}

// Until it has picked a target it stays as it stands.
void _CamRot::firstFrame() {
    isGotTarget = false;
    isSystemReady = true;
    targetRotation = sceneObject().rotation();
}

bool _CamRot::levelDecided() {
    return shoootAI::isAILevelCompleted || shoootAI::isAILevelfailed;
}

void _CamRot::everyFrame() {
    SceneObject& pivot = sceneObject();
    if (levelDecided()) {
        stopSequences("waitForArrowShoot");
    } else {
        if (isSystemReady) pickTarget();
        if (!isGotTarget) {
            // The fraction is the frame time, at most 1: a frame of 0.02 covers about 2% of the
            // turn that remains, so the pivot slows as it nears and never overshoots.
            pivot.setRotation(
                turnTowards(pivot.rotation(), targetRotation, glm::clamp(time().frameTime(), 0.0f, 1.0f)));
            giveUpAHiddenTarget();
        }
    }
    const Vec3 angles = pivot.euler();
    pivot.setRotation(quatFromEuler({CamRot::ClampAngle(angles.x, minimumY, maximumY),
                                     CamRot::ClampAngle(angles.y, minimumX, maximumX), angles.z}));
    if (input().keyHeld("back")) loadScene(scenes::kLevelPage);
}

// Turned to its pick and still without it in sight, something stands in the way: another target, then.
void _CamRot::giveUpAHiddenTarget() {
    // The angle between two unit quaternions is twice the arc cosine of their dot product: 0.5
    // gives 120 degrees. abs treats both signs as one rotation, and min keeps a value rounded
    // above 1 from giving NaN.
    const float off =
        glm::degrees(2.0f * std::acos(glm::min(glm::abs(glm::dot(sceneObject().rotation(), targetRotation)), 1.0f)));
    // The clock restarts in each frame spent too far off, so only an unbroken stretch of facing
    // the pick counts towards giving it up.
    if (off > kFacingWithin) facingSince_ = time().time();
    if (isSystemReady || time().time() - facingSince_ <= kGiveUpAfter) return;
    givenUp_ = tempTarget;
    isSystemReady = true;
}

// The target's parent marks the point the archer turns to; the shot itself is aimed at the target.
void _CamRot::pickTarget() {
    // A shot sighted for the last pick would fly along a half-turned aim.
    stopSequences("waitForArrowShoot");
    const std::vector<SceneObject*> found = engine().findAllWithTag("Target");
    targetObjs.assign(found.begin(), found.end());
    // isSystemReady stays set here, so the search is repeated on the next frame.
    if (targetObjs.empty()) return;
    std::vector<SceneObject*> choice = found;
    // A lone target may be picked again although it was given up, as removing it would leave
    // nothing to choose from.
    if (choice.size() > 1) std::erase(choice, givenUp_.get());
    SceneObject* chosen = choice[size_t(random().range(0, int(choice.size())))];
    tempTarget = ObjectRef(chosen);
    const Vec3 from = sourceObj ? sourceObj->position() : sceneObject().position();
    const Vec3 mark = chosen->parent() ? chosen->parent()->position() : chosen->position();
    if (glm::distance(from, mark) > 0.0f) targetRotation = quatLookRotation(mark - from);
    if (SceneObject* bow = sceneObject().child(kBowChild))
        if (Animator* animator = bow->get<Animator>()) animator->setTrigger("hitTrigger");
    isSystemReady = false;
    facingSince_ = time().time();
}

void _CamRot::physicsStep() {
    PhysicsSystem* physics = physicsOf(engine());
    if (!physics) return;
    SceneObject& pivot = sceneObject();
    hitInfo = physics->raycast(pivot.position(), pivot.rotation() * Vec3(0, 0, 1), kSightRange);
    if (!hitInfo || isGotTarget || levelDecided()) return;
    SceneObject& seen = hitInfo->object();
    if (!seen.hasTag("Target") || &seen != tempTarget.get()) return;
    const Vec3 aim = seen.position() + Vec3(0, random().range(kAimRiseMin, kAimRiseMax), 0);
    pivot.setRotation(quatLookRotation(intoTheWind(aim) - pivot.position()));
    // The sequence reads the pivot's angles only when its delay is over; isGotTarget, set next,
    // keeps everyFrame from turning the pivot away from this aim meanwhile.
    startSequence("waitForArrowShoot", waitForArrowShoot());
    isGotTarget = true;
}

// The wind carries the arrow aside on its way: the archer aims as far off the other way.
Vec3 _CamRot::intoTheWind(const Vec3& aim) const {
    const LevelWind* wind = LevelWind::of(engine());
    const ArrowFlight* flight = arrow ? arrow->get<ArrowFlight>() : nullptr;
    // The speed comes from the arrow template. Flight time is taken as straight distance over
    // speed, so 30 units at speed 20 ask for the drift after 1.5 seconds.
    const float speed = flight ? glm::length(flight->InitialVelo) : 0.0f;
    if (!wind || speed <= 0.0f) return aim;
    return aim - wind->driftAfter(glm::distance(sceneObject().position(), aim) / speed);
}

Sequence _CamRot::waitForArrowShoot() {
    co_await waitSeconds(kShotDelay);
    SceneObject& pivot = sceneObject();
    const Vec3 aim = pivot.localEuler();
    SceneObject* bow = pivot.child(kBowChild);
    const Vec3 at = (bow ? bow->position() : pivot.position()) + Vec3(0, kSpawnLift, 0);
    // The pivot's pitch becomes a turn about the arrow's z axis the other way: 10 degrees gives
    // 350.
    arrowGO = spawn(*arrow, at, quatFromEuler({0, aim.y, 360.0f - aim.x}));
    if (!arrowGO) co_return;
    arrowGO->setName("Arrow");
    if (auto* flight = arrowGO->get<ArrowFlight>()) {
        flight->shootArrow(aim);
        // arrowScriptAI looks for the player's controller on this object and answers no contact
        // without it.
        flight->gameManager = gameManager;
    }
}

}  // namespace toval
