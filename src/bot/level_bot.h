#pragma once
// The level bot: plays a level through the pointer alone, as a player would, with either shot controller
// (beside the computer archer too). It shoots at what is tagged "Target" (ring targets, birds, kites,
// fruits, lamps, skulls, boards, the holders figures hang from), leads what moves, never aims at anything else (the
// hanging figures, the parachutes) and holds its shot while one of those stands in the line of fire, or while a
// parachute would drift into the arrow's way during its flight. A target other than a ring is shot once: the bot marks
// it spent when its arrow sticks there (a target still standing a few seconds later was not hit after all, and is shot
// again). Once the level is decided it sums up its play as "WON arrows=N score=S" or "LOST arrows=N score=S" (N arrows
// shot, S the level's ring score); a minute without a chance to shoot ends its play with "GAVE UP arrows=N score=S".
//
// Each shot: wait until the shot controller is free (no arrow in flight, no level flag, no close-up), pick
// a target, press above the shooting line, drag until the aiming camera points so that the arrow meets its
// centre (a ring's gold, so that arrows group there) where the target will be when the arrow gets there,
// aimed off against the level's wind by as far as it carries the arrow, hold until the bow is drawn, and
// release. The camera is only ever turned by the drag.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/aim.h"
#include "bot/target_track.h"
#include "platform/input/input_driver.h"
#include "platform/object/object_ref.h"

namespace toval {

class Engine;
class BowGesture;

class LevelBot : public InputDriver {
public:
    void drive(Engine& engine, double runTime) override;
    std::optional<std::string> result() const override { return result_; }

private:
    enum class Phase { Waiting, Holding, Released };

    struct Plan {
        size_t track = 0;
        Vec3 local{0.0f};  // the point aimed at, in the target's own space
    };
    struct Mark {
        bool ring = false;             // scored by its rings, shot again and again
        std::optional<float> spentAt;  // game time it was hit (never a ring)
    };
    struct Solution {
        AimAngles angles;
        Vec3 point{0.0f};      // where the arrow meets the target (world)
        float arrival = 0.0f;  // game time it gets there
    };

    BowGesture* controller(Engine& engine);
    bool free(const BowGesture& controller) const;
    // The aim for an arrow launched at game time `launch`.
    Solution aim(const BowGesture& controller, const Plan& plan, float launch) const;
    // Whether that aim may be shot: in the camera's reach, the line clear, the target's motion trusted.
    bool shootable(Engine& engine, const BowGesture& controller, const Plan& plan, const Solution& aimed,
                   float launch) const;
    std::optional<Plan> planShot(Engine& engine, const BowGesture& controller, std::optional<size_t> avoid) const;
    // The point aimed at on a target, in its own space.
    Vec3 aimPoint(size_t track) const;
    void findTargets(Engine& engine);
    // Whether the level's judge still asks for the target: rings only while the ring score it wants is
    // short, the other targets only when it counts them.
    bool wanted(Engine& engine, size_t track) const;
    // Marks the target the bot's arrow has stuck in, once it has.
    void noteWhereTheArrowStuck(float now);
    bool spent(size_t track, float now) const;
    bool withinReach(const BowGesture& controller, const AimAngles& angles) const;
    bool lineClear(Engine& engine, const TargetTrack& track, const Vec3& from, const Vec3& to) const;
    // Whether no parachute comes near the arrow on its way from `from` (at game time `launch`) to `to` (at
    // `arrival`), each parachute where its motion says it will be then.
    bool clearOfParachutes(const Vec3& from, float launch, const Vec3& to, float arrival) const;
    void hold(Engine& engine, const BowGesture& controller, float now);
    std::string summary(const char* outcome) const;

    ObjectRef controllerObject_;
    std::vector<TargetTrack> tracks_;
    std::vector<Mark> marks_;  // one for each track
    struct Hazard {
        TargetTrack track;
        float reach = 0.0f;  // units from its centre that an arrow must keep
    };
    std::vector<Hazard> parachutes_;
    ObjectRef arrow_;  // the bot's arrow in flight, until it sticks
    bool targetsFound_ = false;
    Phase phase_ = Phase::Waiting;
    Plan plan_;
    float pressedAt_ = 0.0f;           // game time of the press
    std::optional<float> readySince_;  // game time the bow was first drawn in this hold
    double lastShotAt_ = 0.0;          // run time of the last arrow (or of the start)
    double releasedAt_ = 0.0;          // run time of the last release
    int shots_ = 0;
    std::optional<std::string> result_;
};

// The bot that `toval --headless --autoplay` lets play.
std::unique_ptr<InputDriver> makeLevelBot();

}  // namespace toval
