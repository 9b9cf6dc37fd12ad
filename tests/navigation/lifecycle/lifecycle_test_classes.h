#pragma once
// The engine's classes, the lifecycle scripts and the test probes, and a fixture whose catalogue holds the
// pages these scripts open ("mainPage", "modePage").

#include "navigation/lifecycle/lifecycle_scripts.h"
#include "platform/app/engine_parts.h"
#include "platform/object/class_registry.h"
#include "support/engine_fixture.h"
#include "support/test_classes.h"
#include "support/probe.h"

namespace toval::test {

inline const ClassRegistry& lifecycleClasses() { return testClasses(); }

class LifecycleTest : public EngineFixture {
protected:
    const ClassRegistry& classes() const override { return lifecycleClasses(); }
    void SetUp() override { makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data"); }

    // Down on one frame, up on the next, over the named control.
    void tap(const std::string& control) {
        const std::optional<Vec2> at = engine().locateControl(control);
        ASSERT_TRUE(at) << "no control named " << control << " on the screen";
        engine().input().beginFrame();
        engine().input().pointerPress(*at);
        engine().frame(1.0f / 60.0f);
        engine().input().beginFrame();
        engine().input().pointerRelease();
        engine().frame(1.0f / 60.0f);
    }
};

}  // namespace toval::test
