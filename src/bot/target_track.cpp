#include "bot/target_track.h"

#include <algorithm>
#include <cmath>

#include "platform/object/scene_object.h"

namespace toval {

namespace {
constexpr float kWindow = 0.2f;        // game seconds between the two poses a motion is read from
constexpr float kHistory = 1.5f;       // game seconds of poses kept
constexpr float kTurnRateMin = 0.02f;  // radians per second; slower counts as not turning
constexpr float kSteadyError = 0.01f;  // units the older motion may miss the newest pose by
constexpr float kSeenMargin = 0.05f;   // units beyond the stretch seen that a slider may still reach
}  // namespace

void TargetTrack::observe(float time) {
    const SceneObject* object = target_.get();
    if (!object || (!poses_.empty() && time <= poses_.back().time)) return;
    const Pose pose{time, object->position(), object->rotation()};
    if (poses_.empty()) {
        seenMin_ = seenMax_ = pose.position;
    } else {
        seenMin_ = glm::min(seenMin_, pose.position);
        seenMax_ = glm::max(seenMax_, pose.position);
    }
    poses_.push_back(pose);
    while (poses_.size() > 2 && poses_.front().time < time - kHistory) poses_.pop_front();
    latest_.reset();
}

const TargetTrack::Motion& TargetTrack::latest() const {
    if (!latest_) latest_ = motionUntil(poses_.size() - 1, kWindow);
    return *latest_;
}

// Searches back from `newest`; testing before the decrement lets the unsigned index reach 0
// without wrapping. If every pose is later than `time`, the oldest is used and the window is
// shorter than asked.
size_t TargetTrack::poseNear(float time, size_t newest) const {
    for (size_t i = newest + 1; i-- > 0;)
        if (poses_[i].time <= time) return i;
    return 0;
}

TargetTrack::Motion TargetTrack::motionUntil(size_t newest, float window) const {
    const Pose& b = poses_[newest];
    Motion motion;
    motion.from = b.time;
    motion.pivot = b.position;
    const Pose& a = poses_[poseNear(b.time - window, newest)];
    const float dt = b.time - a.time;
    // With a single pose, a and b are the same, and the motion returned stands still.
    if (dt <= 0.0f) return motion;
    Quat turn = b.rotation * glm::inverse(a.rotation);
    // q and -q are the same rotation; a non-negative w picks the shorter turn. With w = -0.9 the
    // angle would come out as 5.38 radians instead of 0.90.
    if (turn.w < 0.0f) turn = -turn;
    const float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    // Over 0.2 s this means less than 0.004 radians. Such a turn must not reach the pivot formula,
    // which divides by the tangent of half the angle.
    if (angle / dt < kTurnRateMin) {
        motion.slide = (b.position - a.position) / dt;
        return motion;
    }
    // b = Q (a - p) + p + h n: the pivot p solves (I - Q) p = b - Q a - h n, whose part across the axis has
    // the closed form p = (u + cot(angle / 2) n x u) / 2.
    const Vec3 n = glm::normalize(glm::axis(turn));
    const float along = glm::dot(n, b.position - a.position);
    const Vec3 u = b.position - turn * a.position - n * along;
    motion.axis = n;
    motion.turnRate = angle / dt;
    // Example: a quarter turn about z takes (2, 0, 0) to (1, 1, 0). Then u = (1, -1, 0), n x u =
    // (1, 1, 0), the tangent is 1, and the pivot is (1, 0, 0).
    motion.pivot = 0.5f * (u + glm::cross(n, u) / std::tan(0.5f * angle));
    motion.slide = n * (along / dt);
    return motion;
}

Vec3 TargetTrack::Motion::carry(const Vec3& point, float until) const {
    const float dt = until - from;
    if (!turns()) return point + slide * dt;
    return glm::angleAxis(turnRate * dt, axis) * (point - pivot) + pivot + slide * dt;
}

Vec3 TargetTrack::predictPoint(const Vec3& local, float time) const {
    const SceneObject* object = target_.get();
    if (poses_.empty() || !object) return object ? object->toWorld(local) : Vec3(0.0f);
    const Pose& now = poses_.back();
    const Vec3 world = now.position + now.rotation * (object->worldScale() * local);
    return latest().carry(world, time);
}

float TargetTrack::speed() const {
    if (poses_.empty()) return 0.0f;
    const Motion& motion = latest();
    return glm::length(motion.slide + motion.turnRate * glm::cross(motion.axis, poses_.back().position - motion.pivot));
}

bool TargetTrack::steady() const {
    // Two windows, 0.4 s, are needed: one to read the older motion from and one to test it on.
    if (poses_.empty() || poses_.back().time - poses_.front().time < 2.0f * kWindow) return false;
    const size_t newest = poses_.size() - 1;
    const size_t older = poseNear(poses_[newest].time - kWindow, newest);
    const Motion before = motionUntil(older, kWindow);
    // A slider at 2 units per second that reversed at the older pose is expected 0.4 ahead but
    // found 0.4 behind, a miss of 0.8.
    const Vec3 expected = before.carry(poses_[older].position, poses_[newest].time);
    return glm::distance(expected, poses_[newest].position) < kSteadyError;
}

bool TargetTrack::withinSeen(float time) const {
    if (poses_.empty()) return false;
    const Motion& motion = latest();
    if (motion.turns()) return true;
    const Vec3 centre = motion.carry(poses_.back().position, time);
    return glm::all(glm::greaterThanEqual(centre, seenMin_ - kSeenMargin)) &&
           glm::all(glm::lessThanEqual(centre, seenMax_ + kSeenMargin));
}

}  // namespace toval
