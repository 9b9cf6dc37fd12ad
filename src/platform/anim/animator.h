#pragma once
// The animation state machine on a scene object. Its states' key frames move the object's local
// position, rotation and scale; its events call an operation by name on the object's scripts. A switched-off
// animator holds where it is.
//
// Scene data: { "class": "Animator", "controller": { ...states and transitions... } } or
// "controller": "bow" for data/animations/bow.json; "speed" multiplies time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/animator_player.h"
#include "platform/engine/component_set.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"

namespace toval {

class Animator;

// Moves the animators each frame.
class AnimationSystem final : public EngineSystem {
public:
    void afterEveryFrame(float seconds) override;
    ComponentSet<Animator>& animators() { return animators_; }

private:
    ComponentSet<Animator> animators_;
};

class Animator final : public KeptInSet<Animator, &AnimationSystem::animators> {
public:
    static constexpr const char* kClassName = "Animator";

    Animator() = default;
    Animator(const Animator& other) : KeptInSet(other), controller_(other.controller_), speed_(other.speed_) {}

    static void describe(ClassBuilder<Animator>& c);

    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);
    void play(std::string_view state);
    // Layer 0's current state, and its normalised time (0 on entering, 1 after one length, growing on).
    std::string_view currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    float normalizedTime() const;
    float speed() const { return speed_; }
    void setSpeed(float speed);

    void attach() override;

    // The frame loop: moves the clock by `seconds` of game time and applies the pose and events.
    void advance(float seconds);

private:
    std::shared_ptr<const AnimatorController> controller_;
    std::optional<AnimatorPlayer> player_;
    float speed_ = 1.0f;
};

}  // namespace toval
