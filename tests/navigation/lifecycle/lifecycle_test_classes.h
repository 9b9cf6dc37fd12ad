#pragma once
// The engine's classes, the lifecycle scripts and the test probes, and a fixture whose catalogue holds the
// pages these scripts open ("mainPage", "modePage").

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

};

}  // namespace toval::test
