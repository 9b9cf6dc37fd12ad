#pragma once
// What the level bot has seen of one thing it shoots at: its pose frame by frame in game time, and where
// the motion seen last says a point on it will be later. The motion is taken as a screw (a turn about a
// fixed axis plus a slide along it), which is exact for the level kit's movers: a slide along a straight
// path, and a wheel turning at an even rate.

#include <deque>
#include <optional>

#include "platform/math/euler.h"
#include "platform/object/object_ref.h"

namespace toval {

class TargetTrack {
public:
    explicit TargetTrack(ObjectRef target) : target_(std::move(target)) {}

    SceneObject* target() const { return target_.get(); }

    // Records the target's pose at game time `time` (seconds); a time not after the last record is ignored.
    void observe(float time);

    // Where the point `local` (in the target's own space as it stands now) will be at game time `time`.
    Vec3 predictPoint(const Vec3& local, float time) const;
    // Units per game second that the target's centre moves now.
    float speed() const;

    // The motion seen last also explains the frames before it (no turn-round at the end of a path, no jump
    // of a looped path), over enough frames to trust it.
    bool steady() const;
    // A sliding target stays within the stretch it has been seen in; a target that turns or stands still is
    // not bound by it.
    bool withinSeen(float time) const;

private:
    struct Pose {
        float time = 0.0f;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Motion {
        float from = 0.0f;  // game time of the newer pose
        Vec3 axis{0.0f, 1.0f, 0.0f};
        float turnRate = 0.0f;  // radians per game second about `axis`
        Vec3 pivot{0.0f};       // a point on the axis
        Vec3 slide{0.0f};       // units per game second (along the axis when it turns)

        bool turns() const { return turnRate != 0.0f; }
        Vec3 carry(const Vec3& point, float until) const;
    };

    // The motion from the pose about `window` seconds before `newest` to `newest`.
    Motion motionUntil(size_t newest, float window) const;
    // The pose recorded nearest `time` at or before the pose `newest`.
    size_t poseNear(float time, size_t newest) const;

    ObjectRef target_;
    std::deque<Pose> poses_;
    // The motion up to the newest pose, worked out when first asked for after a new pose: the bot asks many
    // times in a frame of a shot (each lead pass, each point of a flight checked against a parachute) and
    // never in most other frames.
    const Motion& latest() const;
    mutable std::optional<Motion> latest_;
    Vec3 seenMin_{0.0f};
    Vec3 seenMax_{0.0f};
};

}  // namespace toval
