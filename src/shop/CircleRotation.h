#pragma once
// The ring of the gun and vehicle shops: every horizontal swipe turns it one item on (32.73 degrees, eleven
// items to the circle), smoothly, and a tap on the "home" object leaves for the menu. While the
// insufficient-coins panel is open it takes no input and only settles.

#include <optional>

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"

namespace toval {

class CircleRotation : public Script {
public:
    static constexpr float kStep = 32.73f;  // degrees per swipe
    static constexpr const char* kHomeObject = "home";

    std::optional<ColliderHit> hit;
    Quat _rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};

    static void describe(ClassBuilder<CircleRotation>& c);
    void firstFrame() override;
    void everyFrame() override;

private:
    void press();
    void release();

    // A release is a swipe only when its press was taken here with the panel shut; the tap that closes the
    // panel goes down while it is open and would otherwise swipe from the press before it.
    bool pressTaken_ = false;
};

}  // namespace toval
