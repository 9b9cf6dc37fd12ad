#include <gtest/gtest.h>

#include "bot/level_bot.h"
#include "navigation/keys/keys.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/ui/widgets.h"
#include "shot/CamRot.h"
#include "shot/shooot.h"
#include "support/game_fixture.h"
#include "support/game_run.h"
#include "versus/ArcherHits.h"
#include "versus/ArrowBassedScoreAI.h"
#include "versus/DailogBoxScriptAI.h"
#include "versus/LevelReloadScriptAI.h"
#include "versus/shoootAI.h"

namespace toval::test {
namespace {

constexpr int kNumberedLevels = 10;
constexpr double kRunLimit = 200.0;         // run seconds; the bot and the computer take about 40 at most
constexpr double kResultDialogDelay = 0.5;  // run seconds for a result dialog to slide down

std::string hitsLine(GameRun& run) {
    return run.engine().findPath("UI/Dialog/HitsLine")->get<Label>()->text;
}

// Every numbered level is won by the level bot beside the computer archer, from a fresh store, and the
// win touches nothing stored: no coins, no unlock key, the bought arrows left as they were and not given.
TEST(VersusLevels, TheBotWinsEveryNumberedLevelBesideTheComputerArcher) {
    for (int level = 1; level <= kNumberedLevels; ++level) {
        const std::string scene = std::to_string(level);
        SCOPED_TRACE(scene);
        GameRun run({.scene = scene, .prefs = {{keys::kPurchasedArrow, 2}}});
        ASSERT_TRUE(run.ok());
        std::unique_ptr<InputDriver> bot = makeLevelBot();
        const InputDriver* driver = bot.get();
        run.app().setDriver(std::move(bot));
        run.runUntil(kRunLimit);
        const std::optional<std::string> result = driver->result();
        ASSERT_TRUE(result) << "the bot did not finish level " << scene;
        EXPECT_EQ(result->rfind("WON", 0), 0u) << *result;
        EXPECT_TRUE(shoootAI::isAILevelCompleted);
        EXPECT_EQ(run.prefs().getInt(keys::kCoins), 0);
        EXPECT_EQ(run.prefs().getInt(keys::kPurchasedArrow), 2);
        EXPECT_EQ(run.prefs().getInt(std::to_string(level + 1)), 0);
        EXPECT_EQ(run.engine().findPath("UI/Dialog/StatusTxt")->get<Label>()->text, "Level Completed");
        // The dialog says who hit what: the bot's own hits are the player's.
        EXPECT_GE(ArcherHits::playerHits, 1);
        EXPECT_EQ(hitsLine(run), "Your hits: " + std::to_string(ArcherHits::playerHits) +
                                     "    Computer's hits: " + std::to_string(ArcherHits::computerHits));
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// The computer archer draws from the seeded random source: with the level bot beside it, the same seed
// plays the same match, another seed another one.
TEST(VersusLevels, TheSameSeedPlaysTheSameMatch) {
    std::vector<std::string> logs[3];
    const uint64_t seeds[3] = {7, 7, 8};
    for (int match = 0; match < 3; ++match) {
        GameRun run({.scene = "2", .seed = seeds[match]});
        ASSERT_TRUE(run.ok());
        run.app().setDriver(makeLevelBot());
        run.runUntil(kRunLimit);
        logs[match] = run.lines();
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_NE(logs[0], logs[2]);
    EXPECT_GT(std::count(logs[0].begin(), logs[0].end(), "Arrow Hitted*************************************"), 1);
}

// The variant is a button away from the main page and the back key leads out of it again.
TEST(VersusLevels, FromTheMainPageToLevelOneAndBackByTheBackKey) {
    GameRun run({.scene = "mainPage", .input = "road_to_versus.jsonl"});
    ASSERT_TRUE(run.ok());
    std::vector<std::string> seen;
    while (run.runTime() < 4.5) {
        run.app().stepFrame();
        const std::string& scene = run.engine().activeSceneName();
        if (seen.empty() || seen.back() != scene) seen.push_back(scene);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"mainPage", "menu", "LevelPage", "1", "LevelPage", "menu", "mainPage"}));
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// A drag of `pixels` to the right across the middle of the screen, quicker than a draw; the aiming camera's
// turn about the vertical in degrees.
float yawTurnedByDrag(GameRun& run, float pixels) {
    SceneObject& aim = *run.engine().find("AimCamera");
    const float before = aim.localEuler().y;
    const Vec2 from(640, 400);
    run.app().inject({.kind = InputEvent::Kind::PointerDown, .position = from});
    run.runUntil(run.runTime() + 0.05);
    for (int step = 1; step <= 10; ++step) {
        run.app().inject(
            {.kind = InputEvent::Kind::PointerMove, .position = from + Vec2(pixels * float(step) / 10, 0)});
        run.runUntil(run.runTime() + 1.0 / 60.0);
    }
    run.app().inject({.kind = InputEvent::Kind::PointerUp});
    run.runUntil(run.runTime() + 0.05);
    return aim.localEuler().y - before;
}

// Whatever a level of the modes left behind (won, or left from its paused dialog) and however the last
// numbered level was left (by the back key, which a level of the modes takes for a pause), each numbered
// level starts as a fresh level: a drag turns the view.
TEST(VersusLevels, AfterALevelOfTheModesEveryNumberedLevelAimsByDrag) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "T1 won" : "T1 paused");
        GameRun run({.scene = "T1", .prefs = {{keys::kModeValue, keys::kModeTarget}}});
        ASSERT_TRUE(run.ok());
        if (won) {
            std::unique_ptr<InputDriver> bot = makeLevelBot();
            const InputDriver* driver = bot.get();
            run.app().setDriver(std::move(bot));
            run.runUntil(kRunLimit);
            ASSERT_TRUE(driver->result() && driver->result()->rfind("WON", 0) == 0);
            run.app().setDriver(nullptr);
            ASSERT_TRUE(shooot::isLevelCompleted);
            run.runUntil(run.runTime() + kResultDialogDelay);  // a finger presses HOME once it is on the screen
        } else {
            run.runUntil(0.5);
            run.press("PauseBtn");
            run.runUntil(run.runTime() + 1.5);
            ASSERT_TRUE(shooot::isPaused);
        }
        run.press("HomeBtn");
        run.runUntil(run.runTime() + 0.5);
        ASSERT_EQ(run.engine().activeSceneName(), scenes::kMainPage);
        run.press("menu");
        run.runUntil(run.runTime() + 0.5);
        run.press(scenes::kLevelPage);
        run.runUntil(run.runTime() + 0.5);
        for (int level = 1; level <= kNumberedLevels; ++level) {
            const std::string scene = std::to_string(level);
            SCOPED_TRACE(scene);
            ASSERT_EQ(run.engine().activeSceneName(), scenes::kLevelPage);
            run.press(scene);
            run.runUntil(run.runTime() + 0.5);
            ASSERT_EQ(run.engine().activeSceneName(), scene);
            const float speed = run.engine().find("AimCamera")->get<CamRot>()->dragSpeed();
            EXPECT_NEAR(yawTurnedByDrag(run, 100.0f), 100.0f * speed, 0.5f);
            run.app().inject({.kind = InputEvent::Kind::KeyDown, .name = "back"});
            run.runUntil(run.runTime() + 0.1);
            run.app().inject({.kind = InputEvent::Kind::KeyUp, .name = "back"});
            run.runUntil(run.runTime() + 0.4);
        }
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// Left alone in a numbered level, the computer archer plays on until the level is decided, never idling
// for long whatever its arrows met (a miss out of range, a screen, a target a screen hides for good), and
// then stops; the targets left never read below zero.
TEST(VersusLevels, AloneTheComputerArcherPlaysOnUntilTheLevelIsDecidedAndThenStops) {
    constexpr double kAlone = 180.0;       // run seconds
    constexpr double kLongestIdle = 60.0;  // run seconds without a shot while the level is open
    for (int level = 1; level <= kNumberedLevels; ++level) {
        const std::string scene = std::to_string(level);
        SCOPED_TRACE(scene);
        GameRun run({.scene = scene});
        ASSERT_TRUE(run.ok());
        const Label* targetsLeft = nullptr;
        std::vector<double> shots;
        std::optional<double> decidedAt;
        while (run.runTime() < kAlone) {
            run.app().stepFrame();
            if (!targetsLeft)
                targetsLeft = run.engine().findPath("UI/ControlStrip/TargetsPanel/TargetsLeft")->get<Label>();
            if (run.count("Arrow Hitted*************************************") > shots.size())
                shots.push_back(run.runTime());
            if (!decidedAt && (shoootAI::isAILevelCompleted || shoootAI::isAILevelfailed)) decidedAt = run.runTime();
            ASSERT_NE(targetsLeft->text.front(), '-') << "at " << run.runTime();
        }
        ASSERT_TRUE(decidedAt) << shots.size() << " shots, the last at " << (shots.empty() ? 0.0 : shots.back());
        double idle = 0.0, last = 0.0;
        for (const double at : shots) {
            EXPECT_LT(at, *decidedAt) << "a shot after the level was decided";
            idle = std::max(idle, at - last);
            last = at;
        }
        EXPECT_LT(std::max(idle, *decidedAt - last), kLongestIdle);
        // Every hit was the computer's, and the dialog says so.
        EXPECT_EQ(ArcherHits::playerHits, 0);
        EXPECT_GE(ArcherHits::computerHits, 1);
        EXPECT_EQ(hitsLine(run), "Your hits: 0    Computer's hits: " + std::to_string(ArcherHits::computerHits));
    }
}

// A press held on a button of the controls is the button's: it never draws the bow, and lifted there it
// only does what the button does.
TEST(VersusLevels, APressHeldOnAButtonNeverDrawsTheBow) {
    GameRun run({.scene = "2"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    const std::optional<Vec2> retry = run.engine().system<ControlLocator>()->locate("RetryBtn");
    ASSERT_TRUE(retry);
    run.app().inject({.kind = InputEvent::Kind::PointerDown, .position = *retry});
    run.runUntil(2.0);
    EXPECT_EQ(run.count("<color=green>11111111111111111</color>"), 0u);
    EXPECT_EQ(run.count("XXXXXXXXXXXXXXXXXXXXXXXXX"), 0u);
    EXPECT_FALSE(run.engine().findPath("UI/CrossHair")->ownActive());
    run.app().inject({.kind = InputEvent::Kind::PointerUp});
    run.runUntil(2.2);
    EXPECT_EQ(run.count("<color=megenta>6666666666666666666</color>"), 0u);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// These levels have no pause: while the player is away the whole level waits (the clock, the computer
// archer, the arrows) and plays on when they are back.
TEST(VersusLevels, ALevelThePlayerLeavesWaitsForThem) {
    for (const char* input : {"tap_then_away_unfocused.jsonl", "tap_then_away_in_background.jsonl"}) {
        SCOPED_TRACE(input);
        GameRun run({.scene = "3", .input = input});
        ASSERT_TRUE(run.ok());
        const Label& clock = *run.engine().find("TimeLbl")->get<Label>();
        const auto launched = [&] { return run.count("Arrow Hitted*************************************"); };
        run.runUntil(3.1);
        const std::string left = clock.text;
        const float gameTime = run.engine().time().time();
        const size_t shots = launched();
        run.runUntil(12.9);
        EXPECT_EQ(run.engine().activeSceneName(), "3");
        EXPECT_EQ(clock.text, left);
        EXPECT_FLOAT_EQ(run.engine().time().time(), gameTime);
        EXPECT_EQ(launched(), shots);
        run.runUntil(20.0);
        EXPECT_NE(clock.text, left);
        EXPECT_GT(run.engine().time().time(), gameTime + 6.0f);
        EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

class VersusControls : public GameFixture {
protected:
    void SetUp() override { makeEngine(SceneCatalogue::defaultDataFolder()); }
};

// Next and previous count on from the whole scene name; home is the level page.
TEST_F(VersusControls, NextPreviousAndHomeGoByTheLevelsNumber) {
    struct Case {
        std::string scene;
        void (LevelReloadScriptAI::*operation)();
        std::string loaded;  // the scene after the press; the same scene when nothing was loaded
    };
    const Case cases[] = {
        {"3", &LevelReloadScriptAI::onNextClick, "4"},          {"3", &LevelReloadScriptAI::onPrevClick, "2"},
        {"1", &LevelReloadScriptAI::onPrevClick, "1"},           // there is no level before the first
        {"10", &LevelReloadScriptAI::onNextClick, "LevelPage"},  // after the last, back to the level page
        {"T3", &LevelReloadScriptAI::onNextClick, "T3"},         // not a numbered scene
        {"T3", &LevelReloadScriptAI::onPrevClick, "T3"},        {"5", &LevelReloadScriptAI::onHomeClick, "LevelPage"},
        {"5", &LevelReloadScriptAI::isReloadClick, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " -> " + c.loaded);
        makeEngine(SceneCatalogue::defaultDataFolder());
        ASSERT_TRUE(
            load(R"({"objects": [{"name": "Strip", "components": [{"class": "LevelReloadScriptAI"}]}]})", c.scene));
        frames(1);
        (engine().find("Strip")->get<LevelReloadScriptAI>()->*c.operation)();
        frames(1);
        EXPECT_EQ(engine().activeSceneName(), c.loaded);
        EXPECT_TRUE(linesStartingWith("error").empty());
    }
}

// What each judge shows in the objective box and which of the strip's two panels it keeps.
TEST_F(VersusControls, TheBoxAndTheStripShowWhatTheJudgeCounts) {
    struct Case {
        std::string judge;
        std::string target, arrows, time;
        bool timePanel, arrowsPanel;
    };
    const Case cases[] = {
        {R"({"class": "ArrowBassedScoreAI", "noOfArrows": 4})", "Target : 2", "Arrows : 4", "", false, true},
        {R"({"class": "ScoreManagerAI", "minutes": 5})", "Target : 2", "", "Time : 5 : 0", true, false},
        {R"({"class": "ScoreManagerAI", "minutes": 0, "seconds": 45.5})", "Target : 2", "", "Time : 0 : 45.5", true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judge);
        makeEngine(SceneCatalogue::defaultDataFolder());
        prefs_->setInt(keys::kPurchasedArrow, 3);  // bought arrows are not for these levels
        ASSERT_TRUE(load(R"({"objects": [{"name": "scoreManager", "components": [)" + c.judge + R"(]},
            {"name": "A", "tag": "Target"}, {"name": "B", "tag": "Target"}, {"template": "versus_hud"}]})"));
        frames(2);
        const auto text = [&](const char* path) { return engine().findPath(path)->get<Label>()->text; };
        EXPECT_EQ(text("UI/ToDoBox/Target"), c.target);
        EXPECT_EQ(text("UI/ToDoBox/Arrows"), c.arrows);
        EXPECT_EQ(text("UI/ToDoBox/Time"), c.time);
        EXPECT_EQ(engine().findPath("UI/ControlStrip")->child(LevelReloadScriptAI::kTimedChild)->ownActive(),
                  c.timePanel);
        EXPECT_EQ(engine().findPath("UI/ControlStrip")->child(LevelReloadScriptAI::kArrowsChild)->ownActive(),
                  c.arrowsPanel);
        EXPECT_EQ(text("UI/ControlStrip/TargetsPanel/TargetsLeft"), "2");
    }
}

// More arrows than allowed (the last one's end told nothing) and more hits than targets (both archers'
// arrows landing after the last): the read-outs show nothing left, never less.
TEST_F(VersusControls, TheReadOutsNeverGoBelowZero) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "scoreManager", "components": [
        {"class": "ArrowBassedScoreAI", "noOfArrows": 1}]},
        {"name": "A", "tag": "Target"}, {"template": "versus_hud"}]})"));
    frames(1);
    LevelJudge& judge = *judgesOn(engine().find("scoreManager")).front();
    for (int i = 0; i < 3; ++i) {
        judge.shotFired();
        judge.targetHit("A");
    }
    frames(1);
    EXPECT_EQ(engine().findPath("UI/ControlStrip/ArrowsPanel/ArrowsLeft")->get<Label>()->text, "0");
    EXPECT_EQ(engine().findPath("UI/ControlStrip/TargetsPanel/TargetsLeft")->get<Label>()->text, "0");
}

// The player has used up the allowance with nothing hit; the computer's arrow then lands in the ground and
// its miss fails the level. A win and a loss together show "Level Completed"; closed, the dialog stays up.
TEST_F(VersusControls, ALossAfterTheAllowanceAndTheDialogsTitle) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "scoreManager", "components": [
        {"class": "ArrowBassedScoreAI", "noOfArrows": 2}]},
        {"name": "A", "tag": "Target"}, {"template": "versus_hud"}]})"));
    frames(1);
    LevelJudge& judge = *judgesOn(engine().find("scoreManager")).front();
    judge.shotFired();
    judge.shotFired();
    frames(1);
    EXPECT_EQ(engine().findPath("UI/ControlStrip/ArrowsPanel/ArrowsLeft")->get<Label>()->text, "0");
    EXPECT_FALSE(shoootAI::isAILevelfailed);  // nothing has ended yet
    judge.arrowMissed();
    EXPECT_TRUE(shoootAI::isAILevelfailed);
    EXPECT_TRUE(logged("************LEVEL FAILED************"));
    shoootAI::isAILevelCompleted = true;
    frames(30);
    SceneObject& dialog = *engine().findPath("UI/Dialog");
    EXPECT_EQ(engine().findPath("UI/Dialog/StatusTxt")->get<Label>()->text, "Level Completed");
    EXPECT_EQ(dialog.position().y, 0.0f);
    dialog.get<DailogBoxScriptAI>()->onCrossClick();
    frames(60);
    EXPECT_EQ(dialog.position().y, 1400.0f);  // parked above the tallest screen
}

}  // namespace
}  // namespace toval::test
