#pragma once
// What the shop rings share: a press that meets the "home" object leaves for the menu, a release reads the
// swipe from the press and turns the ring one step left or right, and every frame the ring settles towards
// the turn it was given. Each ring says when it takes presses and releases.

#include <optional>

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"

namespace toval {

class SwipeGesture : public Script {
public:
    static constexpr const char* kHomeObject = "home";

    std::optional<ColliderHit> hit;
    Quat _rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};

    // The ring starts at rest.
    void firstFrame() override;

protected:
    // `step`: degrees the ring turns for each left or right swipe.
    explicit SwipeGesture(float step) : step_(step) {}

    void press();
    void release();
    void settle();

private:
    float step_;
};

}  // namespace toval
