#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bot/level_bot.h"
#include "navigation/keys/keys.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"
#include "scoring/_RapidTargetScript.h"
#include "shot/shooot.h"
#include "support/game_run.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

constexpr double kRunLimit = 150.0;  // run seconds; the longest level takes the bot about 40

// Lets the level bot play and counts the presses it makes, so that a test can tell that every press
// became an arrow.
class CountingDriver : public InputDriver {
public:
    void drive(Engine& engine, double runTime) override {
        bot_->drive(engine, runTime);
        if (engine.input().pointerDown()) ++presses;
    }
    std::optional<std::string> result() const override { return bot_->result(); }

    int presses = 0;

private:
    std::unique_ptr<InputDriver> bot_ = makeLevelBot();
};

struct Outcome {
    std::optional<std::string> result;
    int presses = 0;
};

Outcome playWithBot(GameRun& run) {
    auto driver = std::make_unique<CountingDriver>();
    CountingDriver* counting = driver.get();
    run.app().setDriver(std::move(driver));
    run.runUntil(kRunLimit);
    return {counting->result(), counting->presses};
}

std::string summary(const char* outcome) {
    return std::string(outcome) + " arrows=" + std::to_string(_RapidScore::noOfTargetHit) +
           " score=" + std::to_string(_RapidTargetScript::scoreValue);
}

// Every Target level can be won within its allowance, through presses and drags alone: the bot wins with
// arrows to spare, so the win pays coins, and it unlocks the next level. Its arrows group in the gold, so
// an arrow that cannot pass the nocks of those before would lose it the level.
TEST(LevelBot, WinsEveryTargetLevel) {
    for (int level = 1; level <= keys::kTargetLevels; ++level) {
        const std::string scene = "T" + std::to_string(level);
        SCOPED_TRACE(scene);
        GameRun run({.scene = scene});
        ASSERT_TRUE(run.ok());
        const Outcome outcome = playWithBot(run);
        ASSERT_TRUE(outcome.result) << "the bot did not finish " << scene;
        EXPECT_EQ(*outcome.result, summary("WON"));
        EXPECT_TRUE(shooot::isLevelCompleted);
        EXPECT_EQ(outcome.presses, _RapidScore::noOfTargetHit) << "a press that gave no arrow";
        EXPECT_GE(_RapidTargetScript::scoreValue, _RapidScore::_targetScore);
        // Every arrow went for the centre and met it, grouped with the arrows already there.
        EXPECT_EQ(_RapidTargetScript::scoreValue, 50 * _RapidScore::noOfTargetHit);
        const int arrowsLeft = _RapidScore::_noOfArrows - _RapidScore::noOfTargetHit;
        EXPECT_GT(arrowsLeft, 0);
        EXPECT_EQ(run.prefs().getInt(keys::kCoins), 25 * arrowsLeft);
        EXPECT_EQ(run.prefs().getInt("T" + std::to_string(level + 1)), 1);
        // The first press took the objective box away and still shot.
        EXPECT_EQ(run.engine().findPath("UI/ToDoBox")->position().y, 1000.0f);
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

TEST(LevelBot, LosesALevelThatCannotBeWon) {
    GameRun run({.scene = "T99", .sceneFolder = "bot/scenes"});
    ASSERT_TRUE(run.ok());
    const Outcome outcome = playWithBot(run);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(*outcome.result, "LOST arrows=2 score=100");
    EXPECT_TRUE(shooot::isLevelfailed);
    EXPECT_EQ(run.prefs().getInt(keys::kCoins), 0);
    EXPECT_EQ(run.prefs().getInt("T100"), 0);
}

// A level of the other targets: the bot leads what flies or glides, shoots the holder and never the
// hanging fox, the standing fox or the parachute, and hits every target within the allowance.
TEST(LevelBot, WinsALevelOfEveryOtherKindOfTarget) {
    GameRun run({.scene = "L98", .prefs = {{keys::kModeValue, keys::kModeRescue}}, .sceneFolder = "bot/scenes"});
    ASSERT_TRUE(run.ok());
    const Outcome outcome = playWithBot(run);
    ASSERT_TRUE(outcome.result) << "the bot did not finish";
    EXPECT_EQ(outcome.result->rfind("WON arrows=", 0), 0u) << *outcome.result << "\n" << run.allLines();
    EXPECT_TRUE(shooot::isLevelCompleted);
    EXPECT_FALSE(shooot::isLevelfailed);
    EXPECT_EQ(_ArrowBassedScore::noOfTargetHittedByArrow, _ArrowBassedScore::_noOfTarget);
    EXPECT_EQ(_ArrowBassedScore::_noOfTarget, 11);
    EXPECT_LE(_ArrowBassedScore::noOfHittedArrows, 16);
    EXPECT_EQ(outcome.presses, _ArrowBassedScore::noOfHittedArrows) << "a press that gave no arrow";
    EXPECT_EQ(run.prefs().getInt("L99"), 1);
    EXPECT_EQ(run.count("iNSIDE Perachute Fall Down"), 0u);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// Without --prefs the bot plays on a store of its own: the player's saved game is never touched.
TEST(LevelBot, AutoplayPrintsTheOutcomeAndLeavesThePlayersStoreAlone) {
    const std::filesystem::path home = tempFile("autoplay_home");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const char* argv[] = {"toval", "--headless", "--scene", "T1", "--autoplay"};
    testing::internal::CaptureStdout();
    const int status = runCommandLine(int(std::size(argv)), const_cast<char**>(argv), gameDefinition());
    std::fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (saved) setenv("XDG_DATA_HOME", before.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, kExitOk);
    EXPECT_EQ(printed, "WON arrows=2 score=100\n");
    EXPECT_FALSE(std::filesystem::exists(home / "toval" / "prefs.sqlite"));
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace toval::test
