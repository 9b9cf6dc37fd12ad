#pragma once
// The one road into the level's judge. Every level's "scoreManager" object carries its judge; the shot loop,
// the targets and the read-outs ask that object for its judges and tell them what happened (a shot, a
// miss, a target hit, a ring scored) or ask how the level stands (arrows and targets left). Each judge
// counts and evaluates only what its own objective needs, so a new judge joins by deriving from LevelJudge
// and no caller changes.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/object/downcast.h"
#include "platform/object/script.h"

namespace toval {

enum class Objective {
    ringScore,       // reach a ring score within a number of arrows
    targets,         // hit every target within a number of arrows
    fruitsAndScore,  // hit every fruit and reach a ring score within a number of arrows
    targetsInTime,   // hit every target before the countdown runs out
};

// The countdown of a timed level as it started.
struct TimeAllowed {
    float minutes = 0.0f;
    float seconds = 0.0f;
};

// How the level stands as the read-outs show it; a count the judge does not keep is empty.
struct Standing {
    std::optional<int> arrowsAllowed;  // bought arrows included
    std::optional<int> arrowsShot;
    std::optional<int> targets;  // targets (or fruits) to hit
    std::optional<int> targetsHit;
    std::optional<int> scoreToReach;
    std::optional<TimeAllowed> timeAllowed;

    // Never below zero.
    std::optional<int> arrowsLeft() const;
    std::optional<int> targetsLeft() const;
};

class LevelJudge : public Script {
public:
    virtual Objective objective() const = 0;
    virtual Standing standing() const = 0;

    // The player loosed an arrow.
    virtual void shotFired() {}
    // An arrow went out of range or stuck in the ground.
    virtual void arrowMissed() {}
    // An arrow struck a "Target"-tagged object of that name; true when this judge counted it.
    virtual bool targetHit(std::string_view targetName) {
        (void)targetName;
        return false;
    }
    // A ring target has added an arrow's points to the ring score.
    virtual void ringScored() {}
    // The task box came on the screen, or was dismissed: a judge that keeps time lets the player read it.
    virtual void taskBoxShown(bool shown) { (void)shown; }
};

// The judges `scoreManager` carries, in the order it carries them (every level has one); none when it is gone.
std::vector<LevelJudge*> judgesOn(const SceneObject* scoreManager);

// Calls `visit` with each of judgesOn(scoreManager) in turn, building no list: for the scripts that ask
// every frame.
template <class Visit>
void forEachJudge(const SceneObject* scoreManager, Visit&& visit) {
    if (!scoreManager) return;
    for (const auto& component : scoreManager->components())
        if (auto* judge = downcast<LevelJudge>(component.get()); judge && !judge->destroyed()) visit(judge);
}

}  // namespace toval
