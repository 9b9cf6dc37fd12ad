#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

#include "bot/level_bot.h"
#include "navigation/controls/_LevelReloadScript.h"
#include "navigation/keys/keys.h"
#include "navigation/keys/player_keys.h"
#include "platform/ui/widgets.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/best_result.h"
#include "scoring/level_judge.h"
#include "shot/LevelWind.h"
#include "shot/shooot.h"
#include "shot/skill_level.h"
#include "support/game_run.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

constexpr double kRunLimit = 150.0;  // run seconds; the longest level takes the bot about 40
constexpr int kVersusLevels = 10;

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

struct LevelCase {
    char letter;
    int mode;
    int number;
    int last;  // the mode's last level, after which Next leads to the mode page
};

std::vector<LevelCase> everyLevel() {
    std::vector<LevelCase> levels;
    for (const auto& [letter, mode, count] : {std::tuple{'T', keys::kModeTarget, keys::kTargetLevels},
                                              std::tuple{'L', keys::kModeRescue, keys::kRescueLevels},
                                              std::tuple{'A', keys::kModeArcade, keys::kArcadeLevels}})
        for (int number = 1; number <= count; ++number) levels.push_back({letter, mode, number, count});
    return levels;
}

std::string sceneOf(const LevelCase& level) {
    return level.letter + std::to_string(level.number);
}

void PrintTo(const LevelCase& level, std::ostream* out) {
    *out << sceneOf(level);
}

// Steps frames after the bot has finished (the run stops stepping on its own once the bot has a result).
void stepFor(GameRun& run, double seconds) {
    const double until = run.runTime() + seconds;
    while (run.runTime() < until) run.app().stepFrame();
}

class EveryLevel : public testing::TestWithParam<LevelCase> {};

// Every level of the three modes can be won from a fresh store, through presses and drags alone: the bot
// wins with arrows to spare where its judge counts them, so the win pays coins; the next level's key is
// written, the level's button will show the stars of the win, and Next opens that level (the mode page after the mode's
// last). Its arrows group in the gold.
TEST_P(EveryLevel, TheBotWinsItAndNextOpensTheNextLevel) {
    const LevelCase& level = GetParam();
    const std::string scene = sceneOf(level);
    GameRun run({.scene = scene, .prefs = {{keys::kModeValue, level.mode}}});
    ASSERT_TRUE(run.ok());
    const Outcome outcome = playWithBot(run);
    ASSERT_TRUE(outcome.result) << "the bot did not finish " << scene;
    ASSERT_EQ(outcome.result->rfind("WON arrows=" + std::to_string(outcome.presses) + " ", 0), 0u)
        << *outcome.result << " after " << outcome.presses << " presses\n"
        << run.allLines();
    EXPECT_TRUE(shooot::isLevelCompleted);
    EXPECT_FALSE(shooot::isLevelfailed);

    const std::vector<LevelJudge*> judges = judgesOn(run.engine().find("scoreManager"));
    ASSERT_EQ(judges.size(), 1u);
    const LevelJudge& judge = *judges.front();
    const Standing standing = judge.standing();
    if (standing.scoreToReach) {
        EXPECT_GE(_RapidTargetScript::scoreValue, *standing.scoreToReach);
    }
    // A level of rings alone: every arrow went for the gold and met it, grouped with the arrows already
    // there, so an arrow that could not pass the nocks of those before would show here.
    if (judge.objective() == Objective::ringScore && standing.arrowsShot) {
        EXPECT_EQ(_RapidTargetScript::scoreValue, 50 * *standing.arrowsShot);
    }
    if (standing.targets) {
        EXPECT_GE(*standing.targetsHit, *standing.targets);
    }
    if (const std::optional<int> arrowsLeft = standing.arrowsLeft()) {
        EXPECT_EQ(*standing.arrowsShot, outcome.presses) << "a press that gave no arrow";
        EXPECT_GT(*arrowsLeft, 0);
        EXPECT_EQ(run.prefs().getInt(keys::kCoins), 25 * *arrowsLeft);
        EXPECT_EQ(bestStars(run.prefs(), scene), starsForArrowsLeft(*arrowsLeft));
    } else {
        EXPECT_EQ(run.prefs().getInt(keys::kCoins), 0);  // a race against the clock pays nothing
        EXPECT_GE(bestStars(run.prefs(), scene), 1);
    }
    // The ring judge writes a Target key in any mode.
    const char keyLetter = judge.objective() == Objective::ringScore ? 'T' : level.letter;
    EXPECT_EQ(run.prefs().getInt(keyLetter + std::to_string(level.number + 1)), 1);
    // The first press took the objective box away and still shot.
    EXPECT_EQ(run.engine().findPath("UI/ToDoBox")->position(), _LevelReloadScript::kOffScreen);
    if (const SceneObject* lapDialog = run.engine().findPath("UI/LapDialog")) {
        EXPECT_EQ(lapDialog->children().front()->get<Label>()->text, "Well Played!\n\nRound Two Completed");
    }
    EXPECT_TRUE(run.errors().empty()) << run.allLines();

    stepFor(run, 2.0);  // the result dialog slides down
    run.press("NextBtn");
    stepFor(run, 0.5);
    const std::string next =
        level.number < level.last ? level.letter + std::to_string(level.number + 1) : std::string("modePage");
    EXPECT_EQ(run.engine().activeSceneName(), next);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

INSTANTIATE_TEST_SUITE_P(AllModes, EveryLevel, testing::ValuesIn(everyLevel()),
                         [](const testing::TestParamInfo<LevelCase>& info) { return sceneOf(info.param); });

struct WindyCase {
    LevelCase level;
    int skill;
};

std::vector<WindyCase> everyLevelInEveryWind() {
    std::vector<WindyCase> cases;
    for (const LevelCase& level : everyLevel())
        for (int skill = kLowestSkill + 1; skill <= kHighestSkill; ++skill) cases.push_back({level, skill});
    for (int number = 1; number <= kVersusLevels; ++number)
        for (int skill = kLowestSkill + 1; skill <= kHighestSkill; ++skill)
            cases.push_back({{'\0', keys::kModeTarget, number, kVersusLevels}, skill});
    return cases;
}

std::string windyName(const WindyCase& c) {
    return (c.level.letter ? sceneOf(c.level) : "Versus" + std::to_string(c.level.number)) + "_skill" +
           std::to_string(c.skill);
}

void PrintTo(const WindyCase& c, std::ostream* out) {
    *out << windyName(c);
}

class EveryLevelInEveryWind : public testing::TestWithParam<WindyCase> {};

// At every skill level above 1 the wind blows in every level, the computer archer's included, its gauge on
// the screen, and the bot reads it and aims off: it still wins each, every press an arrow in the levels of
// the modes, its rings in the gold.
TEST_P(EveryLevelInEveryWind, TheBotAimsOffAndWinsIt) {
    const WindyCase& c = GetParam();
    const std::string scene = c.level.letter ? sceneOf(c.level) : std::to_string(c.level.number);
    GameRun run({.scene = scene, .prefs = {{keys::kModeValue, c.level.mode}, {playerKeys::kSkillLevel, c.skill}}});
    ASSERT_TRUE(run.ok());
    const Outcome outcome = playWithBot(run);
    ASSERT_TRUE(outcome.result) << "the bot did not finish " << scene;
    // Beside the computer archer a level may be won while the bot still holds its bow drawn.
    const std::string won = c.level.letter ? "WON arrows=" + std::to_string(outcome.presses) + " " : "WON";
    EXPECT_EQ(outcome.result->rfind(won, 0), 0u) << *outcome.result << " after " << outcome.presses << " presses\n"
                                                 << run.allLines();
    const LevelWind* wind = LevelWind::of(run.engine());
    ASSERT_NE(wind, nullptr);
    EXPECT_GT(wind->strength(), 0.0f);
    const SceneObject* dial = run.engine().findPath("UI/WindGauge/Dial");
    ASSERT_NE(dial, nullptr) << "no wind gauge on the screen";
    EXPECT_TRUE(dial->active());
    const std::vector<LevelJudge*> judges = judgesOn(run.engine().find("scoreManager"));
    ASSERT_EQ(judges.size(), 1u);
    const Standing standing = judges.front()->standing();
    if (judges.front()->objective() == Objective::ringScore && standing.arrowsShot && c.level.letter) {
        EXPECT_EQ(_RapidTargetScript::scoreValue, 50 * *standing.arrowsShot);
    }
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

INSTANTIATE_TEST_SUITE_P(AllModes, EveryLevelInEveryWind, testing::ValuesIn(everyLevelInEveryWind()),
                         [](const testing::TestParamInfo<WindyCase>& info) { return windyName(info.param); });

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

// The bot drags by the camera's own drag speed, so a player's aim sensitivity leaves its play as it was.
TEST(LevelBot, WinsAtEveryAimSpeedThePlayerMayChoose) {
    for (const int percent : {50, 200}) {
        SCOPED_TRACE(percent);
        GameRun run({.scene = "L98",
                     .prefs = {{keys::kModeValue, keys::kModeRescue}, {playerKeys::kAimSpeedPercent, percent}},
                     .sceneFolder = "bot/scenes"});
        ASSERT_TRUE(run.ok());
        const Outcome outcome = playWithBot(run);
        ASSERT_TRUE(outcome.result) << "the bot did not finish";
        EXPECT_EQ(outcome.result->rfind("WON arrows=", 0), 0u) << *outcome.result << "\n" << run.allLines();
    }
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
    if (saved)
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, kExitOk);
    EXPECT_EQ(printed, "WON arrows=2 score=100\n");
    EXPECT_FALSE(std::filesystem::exists(home / "toval" / "prefs.sqlite"));
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace toval::test
