/*
 * Builds one registry on the first call, the game's classes with the test probe added, and hands
 * back that same object by reference on every later call.
 */
#pragma once

#include "app/game.h"
#include "platform/object/class_registry.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace toval::test {

// The game's classes plus the test probes.
inline const ClassRegistry& testClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry classes(&gameClasses());
        classes.add<Probe>();
        return classes;
    }();
    return registry;
}

class CoreTest : public EngineFixture {
protected:
    const ClassRegistry& classes() const override { return testClasses(); }
};

}  // namespace toval::test
