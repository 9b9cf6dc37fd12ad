#pragma once
// The engine fixture with the game's classes: tiny scenes of the game's scripts, run frame by frame.

#include "app/game.h"
#include "support/engine_fixture.h"

namespace toval::test {

// The game's classes with the test probe on top.
inline const ClassRegistry& gameTestClasses() {
    static const ClassRegistry registry = withProbe(gameClasses());
    return registry;
}

class GameFixture : public EngineFixture {
protected:
    GameFixture() : EngineFixture(gameTestClasses()) {}
};

}  // namespace toval::test
