#pragma once
// A fixture whose catalogue holds the pages the lifecycle scripts open ("mainPage", "modePage").

#include "support/game_fixture.h"

namespace toval::test {

class LifecycleTest : public GameFixture {
protected:
    void SetUp() override { makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data"); }
};

}  // namespace toval::test
