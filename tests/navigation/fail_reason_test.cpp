#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "shot/shooot.h"
#include "support/aimed_shots.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

std::string reasonOn(GameRun& run) {
    return run.engine().findPath("UI/Dialog/ReasonTxt")->get<Label>()->text;
}

// A lost level says why under its title, whatever lost it: the real shots of a player, or the clock.
TEST(FailReason, ALostLevelSaysWhyUnderItsTitle) {
    struct Case {
        const char* name;
        const char* scene;
        std::vector<AimedShots::Aim> aims;
        double until;  // run seconds by which the level is lost
        const char* reason;
    };
    const Vec3 wide{0, 4, 10};  // well to the side of the gallows, over the empty range
    const std::vector<Case> cases = {
        {"a shot in the hanging fox", "L1", {{"Gallows/HangingTarget/Fox/FoxBody", {0, 1, 0}}}, 8.0, "The fox was hit"},
        {"a shot in a parachute", "A10", {{"Parachute/Chute"}}, 8.0, "A parachute was hit"},
        {"every arrow wide", "L1", std::vector<AimedShots::Aim>(4, {"Gallows/Post", wide}), 40.0, "Out of arrows"},
        {"the countdown run out", "A4", {}, 60.0, "Time is up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a shot to take, the player only taps the task box away, and the clock runs.
        GameRun run({.scene = c.scene, .input = c.aims.empty() ? "tap_to_start.jsonl" : ""});
        ASSERT_TRUE(run.ok());
        if (!c.aims.empty()) run.app().setDriver(std::make_unique<AimedShots>(c.aims));
        while (!shooot::isLevelfailed && run.runTime() < c.until) run.runUntil(run.runTime() + 0.25);
        ASSERT_TRUE(shooot::isLevelfailed) << "at " << run.runTime() << "\n" << run.allLines();
        run.runUntil(run.runTime() + 0.5);
        EXPECT_EQ(reasonOn(run), c.reason);
        EXPECT_EQ(run.engine().findPath("UI/Dialog/StatusTxt")->get<Sprite>()->spriteName, "LevelFailedTxt");
    }
}

// A won level and a paused one give no reason, and a retry starts with none.
TEST(FailReason, OnlyALostLevelGivesAReason) {
    GameRun run({.scene = "T1"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    shooot::isPaused = true;
    run.runUntil(1.5);
    EXPECT_EQ(reasonOn(run), "");
    shooot::isPaused = false;
    shooot::isLevelCompleted = true;
    run.runUntil(2.5);
    EXPECT_EQ(reasonOn(run), "");
}

}  // namespace
}  // namespace toval::test
