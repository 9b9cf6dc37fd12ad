#pragma once
// The shop's ring: every horizontal swipe turns it one item on (60 degrees), smoothly; it shows the coin
// balance, its Home and Next buttons leave the shop, and a tap on the "home" object leaves for the menu.

#include "platform/object/script.h"
#include "platform/visual/visuals.h"

namespace toval {

class OrbitRotation : public Script {
public:
    static constexpr float kStep = 60.0f;  // degrees per swipe
    static constexpr const char* kHomeObject = "home";

    Quat _rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};
    Ref<Text3D> coinsTxt;

    static void describe(ClassBuilder<OrbitRotation>& c);
    void firstFrame() override;
    void everyFrame() override;

    void onClick();

private:
    void press();
    void release();
};

}  // namespace toval
