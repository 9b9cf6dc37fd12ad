#include "bot/level_bot.h"

#include <cmath>
#include <limits>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_components.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/level_judge.h"
#include "shot/CamRot.h"
#include "shot/LevelWind.h"
#include "shot/arrow_flight.h"
#include "shot/bow_gesture.h"
#include "targets/PerachuteHit.h"

namespace toval {

namespace {

constexpr float kPressHeight = 0.6f;      // of the screen height; well above the shooting line
constexpr float kAimTolerance = 0.02f;    // degrees the camera may be off the aim at the release
constexpr float kArrowNose = 0.3f;        // units from the arrow's centre to its tip
constexpr float kArrowSpeed = 30.0f;      // units per game second, when the arrow template says nothing
constexpr float kStuckIn = 1.5f;          // units from a target's centre within which a stopped arrow struck it
constexpr float kGoneWithin = 3.5f;       // game seconds within which a hit target is gone (a melon takes 3)
constexpr double kReleaseWait = 0.25;     // run seconds a release may wait for a physics step to see it
constexpr float kPatience = 5.0f;         // game seconds drawn without a chance before another target
constexpr double kGiveUpSeconds = 60.0;   // run seconds without a shot before the bot stops trying
constexpr float kLinePadding = 0.05f;     // units short of the face that the line of fire is checked to
constexpr int kLeadPasses = 4;            // the flight time and the meeting point settle in a few
constexpr float kMovingCost = 0.8f;       // plan cost per unit the target moves during the flight
constexpr float kParachuteMargin = 0.5f;  // units an arrow keeps beyond a parachute's reach
constexpr int kFlightSamples = 16;        // points along the flight checked against the parachutes

AimAngles cameraAngles(const SceneObject& camera) {
    const Vec3 euler = camera.localEuler();
    return {turnBetween(0.0f, euler.x), euler.y};
}

}  // namespace

BowGesture* LevelBot::controller(Engine& engine) {
    if (SceneObject* object = controllerObject_.get())
        if (BowGesture* found = object->get<BowGesture>()) return found;
    BowGesture* found = nullptr;
    engine.forEach<BowGesture>([&](BowGesture& script) {
        if (!found) found = &script;
    });
    controllerObject_ = found ? ObjectRef(&found->sceneObject()) : ObjectRef();
    return found;
}

void LevelBot::drive(Engine& engine, double runTime) {
    if (result_) return;
    BowGesture* shot = controller(engine);
    // The scripts take their first-frame steps on the first frame; the flags mean nothing before it.
    if (!shot || engine.time().frameCount() == 0) return;
    if (!targetsFound_) {
        findTargets(engine);
        targetsFound_ = true;
        lastShotAt_ = runTime;
    }
    const float now = engine.time().time();
    for (TargetTrack& track : tracks_) track.observe(now);
    for (Hazard& parachute : parachutes_) parachute.track.observe(now);

    if (phase_ == Phase::Released) {
        // A controller that runs in physics steps sees the release at the next one.
        if (shot->isShooting) {
            ++shots_;
            lastShotAt_ = runTime;
            arrow_ = shot->arrowGO;
        } else if (shot->_isOverReady && runTime - releasedAt_ < kReleaseWait) {
            return;
        }
        phase_ = Phase::Waiting;
    }
    noteWhereTheArrowStuck(now);
    if (shot->levelCompleted()) {
        result_ = summary("WON");
        return;
    }
    if (shot->levelFailed()) {
        result_ = summary("LOST");
        return;
    }
    if (runTime - lastShotAt_ > kGiveUpSeconds) {
        result_ = summary("GAVE UP");
        return;
    }
    if (phase_ == Phase::Holding) {
        hold(engine, *shot, now);
        return;
    }
    if (!free(*shot)) return;
    if (std::optional<Plan> plan = planShot(engine, *shot, std::nullopt)) {
        plan_ = *plan;
        engine.input().pointerPress({float(engine.screenWidth()) * 0.5f, float(engine.screenHeight()) * kPressHeight});
        phase_ = Phase::Holding;
        pressedAt_ = now;
        readySince_.reset();
    }
}

bool LevelBot::free(const BowGesture& controller) const {
    if (controller.isShooting || controller.inputBlocked()) return false;
    // A range trigger's close-up ends by putting the aiming camera back to rest; a draw begun before it
    // would be thrown off.
    const Camera* closeUp = controller.targetCam.get();
    return !(closeUp && closeUp->enabled()) && controller.aimCam && controller.aimCam->enabled();
}

void LevelBot::findTargets(Engine& engine) {
    for (SceneObject* target : engine.findAllWithTag("Target")) {
        tracks_.emplace_back(ObjectRef(target));
        marks_.push_back({target->get<_RapidTargetScript>() != nullptr, std::nullopt});
    }
    engine.forEach<PerachuteHit>([&](PerachuteHit& chute) {
        SceneObject& object = chute.sceneObject();
        const Collider* collider = object.get<Collider>();
        const Vec3 size = collider ? collider->size * object.worldScale() : Vec3(2.0f);
        parachutes_.push_back({TargetTrack(ObjectRef(&object)), 0.5f * glm::length(size)});
    });
}

void LevelBot::noteWhereTheArrowStuck(float now) {
    const SceneObject* arrow = arrow_.get();
    const ArrowFlight* flight = arrow ? arrow->get<ArrowFlight>() : nullptr;
    if (!flight || !flight->isStuck) return;
    arrow_ = ObjectRef();
    if (!flight->istargetHit) return;
    // An arrow that sticks in its target hangs below it; one that only stopped struck the nearest (the one
    // it struck may be gone already, and then a neighbour is marked, until it is seen still standing).
    for (const SceneObject* holder = arrow->parent(); holder; holder = holder->parent())
        for (size_t i = 0; i < tracks_.size(); ++i)
            if (tracks_[i].target() == holder && !marks_[i].ring) {
                marks_[i].spentAt = now;
                return;
            }
    std::optional<size_t> nearest;
    float nearestDistance = kStuckIn;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const SceneObject* target = tracks_[i].target();
        if (!target || marks_[i].ring) continue;
        const float distance = glm::distance(target->position(), arrow->position());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    if (nearest) marks_[*nearest].spentAt = now;
}

bool LevelBot::spent(size_t track, float now) const {
    const std::optional<float>& at = marks_[track].spentAt;
    return at && now - *at < kGoneWithin;
}

bool LevelBot::withinReach(const BowGesture& controller, const AimAngles& angles) const {
    const CamRot* turner = controller.aimCam->sceneObject().get<CamRot>();
    if (!turner || turner->dragSpeed() <= 0.0f) return false;
    const float pitch = wrapDegrees(angles.pitch);
    const float yaw = wrapDegrees(angles.yaw);
    return std::abs(turnBetween(pitch, CamRot::ClampAngle(pitch, turner->minimumY, turner->maximumY))) < 1e-3f &&
           std::abs(turnBetween(yaw, CamRot::ClampAngle(yaw, turner->minimumX, turner->maximumX))) < 1e-3f;
}

bool LevelBot::lineClear(Engine& engine, const TargetTrack& track, const Vec3& from, const Vec3& to) const {
    PhysicsSystem* physics = physicsOf(engine);
    const float length = glm::distance(from, to) - kLinePadding;
    if (!physics || length <= 0.0f) return true;
    const std::optional<ColliderHit> hit = physics->raycast(from, glm::normalize(to - from), length);
    return !hit || &hit->object() == track.target();
}

bool LevelBot::clearOfParachutes(const Vec3& from, float launch, const Vec3& to, float arrival) const {
    for (const Hazard& parachute : parachutes_) {
        const SceneObject* chute = parachute.track.target();
        if (!chute || !chute->active()) continue;
        const Collider* collider = chute->get<Collider>();
        const Vec3 centre = collider ? collider->center() : Vec3(0.0f);
        for (int step = 0; step <= kFlightSamples; ++step) {
            const float along = float(step) / float(kFlightSamples);
            const float seen = launch + (arrival - launch) * along;
            const Vec3 arrow = from + (to - from) * along;
            if (glm::distance(arrow, parachute.track.predictPoint(centre, seen)) < parachute.reach + kParachuteMargin)
                return false;
        }
    }
    return true;
}

LevelBot::Solution LevelBot::aim(const BowGesture& controller, const Plan& plan, float launch) const {
    const TargetTrack& track = tracks_[plan.track];
    const LaunchGeometry geometry = launchGeometryOf(controller);
    const ArrowFlight* flight = controller.arrow ? controller.arrow->get<ArrowFlight>() : nullptr;
    const float speed =
        flight && glm::length(flight->InitialVelo) > 0.0f ? glm::length(flight->InitialVelo) : kArrowSpeed;
    const auto whereAt = [&](float arrival) { return track.predictPoint(plan.local, arrival); };
    // The wind carries the arrow aside on its way: the line of the aim passes as far off the other way.
    const LevelWind* wind = LevelWind::of(controller.engine());
    const auto offTheWind = [&](const Vec3& point, float arrival) {
        return wind ? point - wind->driftAfter(arrival - launch) : point;
    };
    Solution solution;
    solution.arrival = launch;
    solution.point = whereAt(launch);
    solution.angles = geometry.aimThrough(solution.point);
    for (int pass = 0; pass < kLeadPasses; ++pass) {
        const Vec3 aimedAt = offTheWind(solution.point, solution.arrival);
        const float path = glm::distance(geometry.start(solution.angles), aimedAt) - kArrowNose;
        solution.arrival = launch + std::max(0.0f, path) / speed;
        const Vec3 point = whereAt(solution.arrival);
        const AimAngles angles = geometry.aimThrough(offTheWind(point, solution.arrival));
        // A meeting point that stays put (a target at rest, no wind) gives this aim and this point on every
        // further pass.
        if (sameBits(point, solution.point) && sameBits(angles, solution.angles)) break;
        solution.point = point;
        solution.angles = angles;
    }
    return solution;
}

bool LevelBot::shootable(Engine& engine, const BowGesture& controller, const Plan& plan, const Solution& aimed,
                         float launch) const {
    const TargetTrack& track = tracks_[plan.track];
    const bool trusted = track.speed() == 0.0f || (track.steady() && track.withinSeen(aimed.arrival));
    if (!trusted || !withinReach(controller, aimed.angles)) return false;
    const Vec3 start = launchGeometryOf(controller).start(aimed.angles);
    return lineClear(engine, track, start, aimed.point) && clearOfParachutes(start, launch, aimed.point, aimed.arrival);
}

bool LevelBot::wanted(Engine& engine, size_t track) const {
    const std::vector<LevelJudge*> judges = judgesOn(engine.find("scoreManager"));
    if (judges.empty()) return true;
    const LevelJudge& judge = *judges.front();
    const Objective objective = judge.objective();
    if (!marks_[track].ring) return objective != Objective::ringScore;
    if (objective == Objective::targets || objective == Objective::targetsInTime) return true;
    const std::optional<int> score = judge.standing().scoreToReach;
    return !score || _RapidTargetScript::scoreValue < *score;
}

// Every ring is shot at its centre, so arrows group in the gold as a good player's do; other targets at
// the middle of their collider.
Vec3 LevelBot::aimPoint(size_t track) const {
    if (marks_[track].ring) return Vec3(0.0f);
    const Collider* collider = tracks_[track].target()->get<Collider>();
    return collider ? collider->center() : Vec3(0.0f);
}

std::optional<LevelBot::Plan> LevelBot::planShot(Engine& engine, const BowGesture& controller,
                                                 std::optional<size_t> avoid) const {
    // The release comes a draw later; a moving target is judged by where it will be then.
    const float now = engine.time().time();
    const float launch = now + kDrawSeconds;
    std::optional<Plan> best;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const SceneObject* target = tracks_[i].target();
        if (!target || !target->active() || spent(i, now) || (avoid && *avoid == i && tracks_.size() > 1)) continue;
        if (!wanted(engine, i)) continue;
        const Plan plan{i, aimPoint(i)};
        const Solution aimed = aim(controller, plan, launch);
        if (!withinReach(controller, aimed.angles)) continue;
        const float flight = aimed.arrival - launch;
        const bool clear = shootable(engine, controller, plan, aimed, launch);
        const float cost = flight + kMovingCost * tracks_[i].speed() * flight + (clear ? 0.0f : 1.0f);
        if (cost < bestCost) {
            bestCost = cost;
            best = plan;
        }
    }
    return best;
}

void LevelBot::hold(Engine& engine, const BowGesture& controller, float now) {
    Input& input = engine.input();
    const float frame = engine.time().realFrameTime() * engine.time().timeScale();
    const AimAngles current = cameraAngles(controller.aimCam->sceneObject());
    const bool ready = readyToLoose(controller, pressedAt_, now);
    if (ready && !readySince_) readySince_ = now;
    // Whether the line is clear is asked only of an aim the camera is on: most frames of a hold are not.
    if (ready) {
        const float launch = now + frame;
        const Solution releaseNow = aim(controller, plan_, launch);
        if (std::abs(turnBetween(current.yaw, releaseNow.angles.yaw)) < kAimTolerance &&
            std::abs(turnBetween(current.pitch, releaseNow.angles.pitch)) < kAimTolerance &&
            shootable(engine, controller, plan_, releaseNow, launch)) {
            input.pointerRelease();
            phase_ = Phase::Released;
            releasedAt_ = engine.time().runTime();
            return;
        }
    }
    if (readySince_ && now - *readySince_ > kPatience) {
        if (std::optional<Plan> other = planShot(engine, controller, plan_.track)) plan_ = *other;
        readySince_ = now;
    }
    // Turn towards the aim of a release on the next frame, so that the camera is there when it comes.
    const Solution releaseNext = aim(controller, plan_, now + 2.0f * frame);
    const float mouseSpeed = controller.aimCam->sceneObject().get<CamRot>()->dragSpeed();
    const Vec2 drag(turnBetween(current.yaw, releaseNext.angles.yaw) / mouseSpeed,
                    -turnBetween(current.pitch, releaseNext.angles.pitch) / mouseSpeed);
    input.pointerMove(input.pointerPosition() + drag);
}

std::string LevelBot::summary(const char* outcome) const {
    return std::string(outcome) + " arrows=" + std::to_string(shots_) +
           " score=" + std::to_string(_RapidTargetScript::scoreValue);
}

std::unique_ptr<InputDriver> makeLevelBot() {
    return std::make_unique<LevelBot>();
}

}  // namespace toval
