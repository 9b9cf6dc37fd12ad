#pragma once
// The shop's ring: every horizontal swipe turns it one item on (60 degrees), smoothly; it shows the coin
// balance, its Home and Next buttons leave the shop, and a tap on the "home" object leaves for the menu.

#include "platform/visual/visuals.h"
#include "shop/swipe_gesture.h"

namespace toval {

class OrbitRotation : public SwipeGesture {
public:
    static constexpr float kStep = 60.0f;  // degrees per swipe

    Ref<Text3D> coinsTxt;

    OrbitRotation() : SwipeGesture(kStep) {}
    static void describe(ClassBuilder<OrbitRotation>& c);
    void everyFrame() override;

    void onClick();
};

}  // namespace toval
