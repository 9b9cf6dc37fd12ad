#pragma once
// What the shop rings share: a press that meets the "home" object leaves for the menu, a release that has
// travelled far enough from the press reads the swipe and turns the ring one step left or right of the
// stand it was last sent to, and every frame the ring settles towards that stand. A tap is no swipe, so a
// tap on a button never turns the ring. Each ring says when it takes presses and releases.

#include <optional>

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"

namespace toval {

class SwipeGesture : public Script {
public:
    static constexpr const char* kHomeObject = "home";
    static constexpr float kDefaultShortestSwipe = 0.05f;

    std::optional<ColliderHit> hit;
    Quat _rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};
    // The least travel from press to release that is a swipe, as a share of the screen width.
    float shortestSwipe = kDefaultShortestSwipe;

    // The ring starts at rest.
    void firstFrame() override;

protected:
    template <typename T>
    static void describeSwipe(ClassBuilder<T>& c) {
        c.field("shortestSwipe", &SwipeGesture::shortestSwipe, 0.0f, 1.0f);
    }

    // `step`: degrees the ring turns for each left or right swipe.
    explicit SwipeGesture(float step) : step_(step) {}

    void press();
    void release();
    void settle();

private:
    float step_;
};

}  // namespace toval
