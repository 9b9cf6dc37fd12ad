#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace toval {

// The current state's key-framed local transform; a property without a track is absent and left as it is.
struct AnimPose {
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // Euler angles, degrees
    std::optional<glm::vec3> scale;
};

// Runs one AnimatorController for one object. Starts in the default state at normalised time 0.
//
// One advance does at most one transition:
//   1. the first transition in the controller's order whose trigger is set and whose from state is the
//      current one (or "any") fires, consuming its trigger; the new state starts at 0 and time does not move;
//   2. otherwise the state's clock moves and the events it passes are reported;
//   3. then the first onEnd transition of the state fires if its normalised time has reached 1.
// A trigger no transition of the current state uses stays set until one does, or until resetTrigger.
class AnimatorPlayer {
public:
    // `controller` must not be null; the player holds on to it.
    explicit AnimatorPlayer(std::shared_ptr<const AnimatorController> controller);

    // Names no transition uses are ignored: nothing could ever consume them.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // `dt`: game seconds, already scaled by the time scale. Nothing happens when dt × speed() is not above 0
    // (a paused game or animator holds). The state's own speed scales its clock only, so a state with speed 0
    // still leaves on a trigger.
    // Returns the operations of the events passed, in order; a looping state reports an event once per
    // loop passed. An event at time 0 is passed on the first advance in the state. The names point into
    // the controller.
    std::vector<std::string_view> advance(float dt);

    // Jumps to the start of a state; false (and no change) for an unknown name. Triggers are kept.
    bool play(std::string_view stateName);

    std::string_view currentStateName() const { return state().name; }

    // Seconds in the state / its length: 0 on entry, 1 after one length, and growing past 1 after that,
    // whether the state holds or loops (2.5 is half way through the third loop).
    float normalizedTime() const;

    // Multiplies every state's speed; negative values count as 0.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    // The key-framed pose at the current time: a held state keeps its last pose, a looping one wraps.
    AnimPose pose() const;
    // The poses of the current state's parts, by child path, at the current time.
    std::vector<std::pair<std::string_view, AnimPose>> partPoses() const;

    const AnimatorController& controller() const { return *controller_; }

private:
    const AnimState& state() const { return controller_->states()[state_]; }
    void enter(int state);
    const AnimTransition* triggeredTransition() const;
    const AnimTransition* endTransition() const;
    void collectEvents(double from, double to, std::vector<std::string_view>& fired) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> triggers_;  // by AnimatorController::triggers() index
    int state_ = 0;
    double time_ = 0;      // seconds in the current state, its speed applied; double so long loops stay exact
    bool entered_ = true;  // no advance yet in this state, so events at time 0 are still to come
    float speed_ = 1;
};

}  // namespace toval
