#pragma once
// A fixture that presses buttons and keys on real frames.

#include "platform/ui/ui_system.h"
#include "support/game_fixture.h"

namespace toval::test {

class AudioTest : public GameFixture {
protected:
    // Down on one frame, up on the next, over the middle of `button` (buttons rename themselves, so tests
    // hold on to the object).
    void tap(const SceneObject* button) { tapAt(uiOf(engine())->uiToPixel(Vec2(button->position()))); }
    using GameFixture::tap;

    void pressAndRelease(const std::string& key) {
        engine().input().beginFrame();
        engine().input().keyPress(key);
        engine().frame(1.0f / 60.0f);
        engine().input().beginFrame();
        engine().input().keyRelease(key);
        engine().frame(1.0f / 60.0f);
    }
};

}  // namespace toval::test
