#pragma once
// The ring of the gun and vehicle shops: every horizontal swipe turns it one item on (32.73 degrees, eleven
// items to the circle), smoothly, and a tap on the "home" object leaves for the menu. While the
// insufficient-coins panel is open it takes no input and only settles.

#include "shop/swipe_gesture.h"

namespace toval {

class CircleRotation : public SwipeGesture {
public:
    static constexpr float kStep = 32.73f;  // degrees per swipe

    CircleRotation() : SwipeGesture(kStep) {}
    static void describe(ClassBuilder<CircleRotation>& c);
    void everyFrame() override;

private:
    // A release is a swipe only when its press was taken here with the panel shut; the tap that closes the
    // panel goes down while it is open and would otherwise swipe from the press before it.
    bool pressTaken_ = false;
};

}  // namespace toval
