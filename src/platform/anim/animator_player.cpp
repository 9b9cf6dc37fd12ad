/*
 * Steps one object's state machine and samples key-framed poses from its clock. Time moves forward
 * in advance, which takes a triggered transition or else runs the clock, reports events and checks
 * for an end transition. Each change of state goes through enter, which restarts the clock. The
 * pose methods only read that clock, so they show the state as the last advance or play left it.
 */
#include "platform/anim/animator_player.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace toval {

AnimatorPlayer::AnimatorPlayer(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    assert(controller_ != nullptr);
    // Sized once here; trigger indices from the controller are then used without a bounds check.
    triggers_.assign(controller_->triggers().size(), false);
    enter(controller_->defaultState());
}

void AnimatorPlayer::setTrigger(std::string_view name) {
    if (auto index = controller_->findTrigger(name)) triggers_[*index] = true;
}

void AnimatorPlayer::resetTrigger(std::string_view name) {
    if (auto index = controller_->findTrigger(name)) triggers_[*index] = false;
}

bool AnimatorPlayer::isTriggerSet(std::string_view name) const {
    auto index = controller_->findTrigger(name);
    return index && triggers_[*index];
}

std::vector<std::string_view> AnimatorPlayer::advance(float dt) {
    std::vector<std::string_view> fired;
    double step = static_cast<double>(dt) * speed_;
    // Written as a negation so that a NaN step also returns early, before it can reach the clock.
    if (!(step > 0)) return fired;

    if (const AnimTransition* transition = triggeredTransition()) {
        // Cleared before entering: a set trigger on an "any" transition would otherwise restart
        // its target on every advance.
        triggers_[*transition->trigger] = false;
        enter(transition->to);
        return fired;
    }

    // The cap applies to the product of both speeds: 20 times 10 is held to 100, so a dt of 0.02
    // moves the clock 2 seconds, not 4.
    double from = time_;
    // A speed a script sets is held to the fastest a state plays at, as the scene's are.
    time_ += static_cast<double>(dt) * std::min(static_cast<double>(speed_) * state().speed, double(kFastestSpeed));
    // Must run before the end transition, since it reads the current state and entered_, both of
    // which enter overwrites.
    collectEvents(from, time_, fired);
    entered_ = false;

    // Time beyond the end is dropped: a state of length 0.5 left at 0.6 starts the next one at 0,
    // not 0.1.
    if (const AnimTransition* transition = endTransition()) enter(transition->to);
    return fired;
}

bool AnimatorPlayer::play(std::string_view stateName) {
    auto index = controller_->findState(stateName);
    if (!index) return false;
    enter(*index);
    return true;
}

float AnimatorPlayer::normalizedTime() const {
    return static_cast<float>(time_ / state().length);
}

void AnimatorPlayer::setSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
}

namespace {

auto sampler(const AnimState& state, double time) {
    // At time 1.25 with length 0.5, a looping state samples 0.25 and a held one 0.5. Wrapping in
    // double before narrowing to float keeps long loops precise.
    const double clip = state.loop ? std::fmod(time, state.length) : std::min<double>(time, state.length);
    return [clip](const std::optional<KeyTrack>& track) -> std::optional<glm::vec3> {
        if (!track) return std::nullopt;
        return track->sample(static_cast<float>(clip));
    };
}

}  // namespace

AnimPose AnimatorPlayer::pose() const {
    const AnimState& current = state();
    const auto sample = sampler(current, time_);
    return {sample(current.position), sample(current.rotation), sample(current.scale)};
}

// The paths are views into the controller's states, so they must not outlive it.
std::vector<std::pair<std::string_view, AnimPose>> AnimatorPlayer::partPoses() const {
    const AnimState& current = state();
    const auto sample = sampler(current, time_);
    std::vector<std::pair<std::string_view, AnimPose>> poses;
    for (const AnimPartTracks& part : current.parts)
        poses.emplace_back(part.path, AnimPose{sample(part.position), sample(part.rotation), sample(part.scale)});
    return poses;
}

void AnimatorPlayer::enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
}

const AnimTransition* AnimatorPlayer::triggeredTransition() const {
    for (const AnimTransition& transition : controller_->transitions()) {
        bool fromHere = transition.from == AnimTransition::kFromAny || transition.from == state_;
        if (fromHere && transition.trigger && triggers_[*transition.trigger]) return &transition;
    }
    return nullptr;
}

const AnimTransition* AnimatorPlayer::endTransition() const {
    // The clock is not wrapped, so a looping state can also leave here after its first pass.
    if (time_ < state().length) return nullptr;
    for (const AnimTransition& transition : controller_->transitions()) {
        if (transition.from == state_ && !transition.trigger) return &transition;
    }
    return nullptr;
}

// Events at clip times in (from, to], or [from, to] on the state's first advance so an event at 0 is not
// lost. A looping state's clock passes each event once per loop; a held one stops at its length.
void AnimatorPlayer::collectEvents(double from, double to, std::vector<std::string_view>& fired) const {
    const AnimState& current = state();
    if (current.events.empty()) return;
    double length = current.length;
    // With length 1, moving from 0.9 to 2.3 visits loops 0 to 2, and an event at 0.25 fires twice,
    // at 1.25 and 2.25.
    double firstLoop = current.loop ? std::floor(from / length) : 0;
    double lastLoop = current.loop ? std::floor(to / length) : 0;
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : current.events) {
            double at = loop * length + event.time;
            bool passed = at > from || (entered_ && at == from);
            if (passed && at <= to) fired.push_back(event.operation);
        }
    }
}

}  // namespace toval
