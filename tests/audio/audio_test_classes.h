#pragma once
// The engine's classes, the audio scripts and the test probes, and a fixture that presses buttons and
// keys on real frames.

#include "platform/app/engine_parts.h"
#include "platform/object/class_registry.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/test_classes.h"
#include "support/probe.h"

namespace toval::test {

inline const ClassRegistry& audioClasses() { return testClasses(); }

class AudioTest : public EngineFixture {
protected:
    const ClassRegistry& classes() const override { return audioClasses(); }

    // Down on one frame, up on the next, over the middle of `button` (buttons rename themselves, so tests
    // hold on to the object).
    void tap(const SceneObject* button) { tapAt(uiOf(engine())->uiToPixel(Vec2(button->position()))); }
    using EngineFixture::tap;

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
