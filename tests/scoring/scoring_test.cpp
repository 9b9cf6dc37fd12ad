/*
 * Plays small scoring scenes and checks what a player ends up with: the logged outcome, stored
 * coins and opened levels, the dialog and the clock. The judge tests run a game with an input file
 * to a chosen second, then read labels, sprites and prefs. The ring target tests call the target
 * directly, and the dialog test sets the flags of shooot by hand. Those flags and the ring score
 * are static, so they belong to the process and not to one run.
 */
#include <gtest/gtest.h>

#include "navigation/DailogBoxScript.h"
#include "platform/anim/animator.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/_ScoreManager.h"
#include "shot/shooot.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

constexpr const char* kFailed = "************LEVEL FAILED************";
constexpr const char* kCompleted = "******LEVEL COMPLETED*********";

// The scene is looked up in scoring/scenes. Tests that pass an empty input drive the game by
// direct calls instead.
GameRun::Setup judged(const std::string& scene, const std::string& input, std::map<std::string, int> prefs = {}) {
    return {.scene = scene, .input = input, .prefs = std::move(prefs), .sceneFolder = "scoring/scenes"};
}

// The title is a picture, so the name of its sprite tells which dialog is up.
std::string dialogTitle(GameRun& run) {
    return run.engine().findPath("UI/Dialog/StatusTxt")->get<Sprite>()->spriteName;
}
std::string dialogBody(GameRun& run) {
    return run.engine().findPath("UI/Dialog/BodyTxt")->get<Label>()->text;
}
std::string label(GameRun& run, const std::string& path) {
    return run.engine().findPath(path)->get<Label>()->text;
}

// Each judge, won and lost, through real shots: the log, the stored coins, keys, bought arrows and best
// stars, and the dialog's dress.
TEST(Judges, WinAndLoseThroughRealShots) {
    // The results are read at the game second until, which must leave time for the shots and the
    // dialog. storedAfter lists just the keys to check; a 0 for a level such as T91 means that it
    // did not open.
    struct Case {
        std::string scene;
        std::string input;
        std::map<std::string, int> prefs;
        double until;
        std::string outcomeLine;
        std::map<std::string, int> storedAfter;
        std::string title;
    };
    // Each arrow left pays 25 coins. With 1000 bought arrows counted, 3 + 1000 - 2 = 1001 are left
    // and would pay 25025, too much to add to 2147483600, so the balance stops at 2147483647. The
    // clock level T91 pays nothing: 10 coins stay 10.
    const Case cases[] = {
        {"T90",
         "two_shots_centre_then_left.jsonl",
         {{"CoinsPref", 100}, {"purchasedArrow", 2}},
         11,
         kCompleted,
         // 5 arrows allowed (3 + 2 bought), 2 shot: 3 left pay 75 coins.
         {{"CoinsPref", 175}, {"purchasedArrow", 0}, {"T91", 1}, {"bestStars_T90", 3}},
         "LevelCompletedTxt"},
        // A store that holds the most bought arrows and coins there can be: the award counts 1000 bought
        // arrows and the balance stops at the most the store holds.
        {"T90",
         "two_shots_centre_then_left.jsonl",
         {{"CoinsPref", 2147483600}, {"purchasedArrow", 2147483647}},
         11,
         kCompleted,
         {{"CoinsPref", 2147483647}, {"purchasedArrow", 0}, {"T91", 1}},
         "LevelCompletedTxt"},
        {"T90",
         "three_shots_into_the_ground.jsonl",
         {{"CoinsPref", 100}},
         13,
         kFailed,
         {{"CoinsPref", 100}, {"purchasedArrow", 0}, {"T91", 0}, {"bestStars_T90", 0}},
         "LevelFailedTxt"},
        {"L90",
         "two_shots_centre_then_left.jsonl",
         {{"modeValue", 2}},
         11,
         kCompleted,
         {{"CoinsPref", 25}, {"L91", 1}, {"bestStars_L90", 2}},
         "LevelCompletedTxt"},
        // In Target mode the same win pays but unlocks nothing.
        {"L90",
         "two_shots_centre_then_left.jsonl",
         {{"modeValue", 1}},
         11,
         kCompleted,
         {{"CoinsPref", 25}, {"L91", 0}, {"T91", 0}},
         "LevelCompletedTxt"},
        {"L90",
         "three_shots_into_the_ground.jsonl",
         {{"modeValue", 2}},
         13,
         kFailed,
         {{"L91", 0}, {"bestStars_L90", 0}},
         "LevelFailedTxt"},
        {"A90",
         "two_shots_centre_then_left.jsonl",
         {{"modeValue", 3}},
         11,
         "******LEVEL COMPLETED INSIDE MIXED*********",
         {{"CoinsPref", 25}, {"A91", 1}, {"bestStars_A90", 2}},
         "LevelCompletedTxt"},
        {"A90", "three_shots_into_the_ground.jsonl", {{"modeValue", 3}}, 13, kFailed, {{"A91", 0}}, "LevelFailedTxt"},
        {"T91",
         "shot_hits_target.jsonl",
         {{"CoinsPref", 10}},
         6,
         "Level Completed",
         {{"CoinsPref", 10}, {"T92", 0}, {"bestStars_T91", 3}},
         "LevelCompletedTxt"},
        // A race against the clock won in Rescue or Arcade mode opens the next level of the mode (by its letter).
        {"T91",
         "shot_hits_target.jsonl",
         {{"modeValue", 2}},
         6,
         "Level Completed",
         {{"CoinsPref", 0}, {"L92", 1}},
         "LevelCompletedTxt"},
        {"T91", "shot_below_line.jsonl", {}, 10, "Level failed", {{"bestStars_T91", 0}}, "LevelFailedTxt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " with " + c.input);
        GameRun run(judged(c.scene, c.input, c.prefs));
        ASSERT_TRUE(run.ok());
        run.runUntil(c.until);
        // Exactly one line: a judge that ended the level twice would fail here.
        EXPECT_EQ(run.count(c.outcomeLine), 1u) << run.allLines();
        for (const auto& [key, value] : c.storedAfter) EXPECT_EQ(run.prefs().getInt(key), value) << key;
        EXPECT_EQ(dialogTitle(run), c.title);
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

TEST(Judges, TheDialogShowsTheCoinAwardOfTheWin) {
    GameRun run(judged("T90", "two_shots_centre_then_left.jsonl"));
    ASSERT_TRUE(run.ok());
    // One shot has landed by now: 2 of the 3 arrows are left and the hit gave 50. The second shot
    // leaves 1 arrow, hence the 25 coins below.
    run.runUntil(3.5);
    EXPECT_EQ(label(run, "UI/ControlStrip/ArrowsLeft"), "2");
    EXPECT_EQ(label(run, "UI/ControlStrip/TargetsLeft"), "100");
    EXPECT_EQ(label(run, "UI/ControlStrip/ScorePanel/Score"), "50");
    run.runUntil(11);
    EXPECT_EQ(dialogBody(run), " Bonus Coins - 25");
    EXPECT_TRUE(run.engine().findPath("UI/Dialog/NextBtn")->ownActive());
    EXPECT_EQ(run.engine().findPath("UI/Dialog/NextBtn")->localPosition(), Vec3(202.5f, -157.4f, 0));
    EXPECT_TRUE(run.engine().findPath("UI/Dialog")->get<Animator>()->isInState("DailogBoxDownStaticAnim"));
    EXPECT_FALSE(run.engine().findPath("UI/ControlStrip/PauseBtn")->get<Button>()->enabled());
}

// The clock waits while the task box is read; the tap at 0.2 s that dismisses it starts the countdown.
TEST(Judges, TheCountdownTakesASecondOnItsFirstFrameAndFailsAtZero) {
    GameRun run(judged("T91", "tap_to_start.jsonl"));
    ASSERT_TRUE(run.ok());
    run.runUntil(0.15);
    EXPECT_EQ(label(run, "UI/TimeLbl"), "00:08");  // 0 minutes and 8 seconds set
    run.runUntil(0.25);
    EXPECT_EQ(label(run, "UI/TimeLbl"), "00:07");  // the first frame of the countdown takes one
    // The tap at 0.2 s took the first of the 8 seconds at once, so the other 7 run out a little
    // after 7.2 s. That is why 7.1 must show no loss yet and 7.5 must show it.
    run.runUntil(7.1);
    EXPECT_EQ(run.count("Level failed"), 0u);
    run.runUntil(7.5);  // a second of the countdown lasts 60 or 61 frames
    EXPECT_EQ(label(run, "UI/TimeLbl"), "00:00");
    EXPECT_EQ(run.count("Level failed"), 1u);
    EXPECT_TRUE(shooot::isLevelfailed);
}

class RingTarget : public ::testing::Test {
protected:
    // Runs the scene briefly so that a test finds the target in a running game. If the ASSERT
    // fails, target_ stays null and GoogleTest skips the test body. The pointer is valid only
    // while run_ lives.
    void SetUp() override {
        run_ = std::make_unique<GameRun>(judged("T90", ""));
        ASSERT_TRUE(run_->ok());
        run_->runUntil(0.1);
        target_ = run_->engine().find("ArcheryTarget")->get<_RapidTargetScript>();
    }
    std::unique_ptr<GameRun> run_;
    _RapidTargetScript* target_ = nullptr;
};

TEST_F(RingTarget, RingBoundsIncludeTheirUpperEdge) {
    struct Case {
        float d;
        int points;
        int highlight;  // child number lit, -1 none
    };
    // A bound belongs to the ring inside it: 0.2 still scores 50 and 0.2001 scores 40. Exactly 0
    // scores nothing, and so does 1.0001, past the last ring.
    for (const Case c :
         {Case{0.0f, 0, -1}, Case{0.1f, 50, 0}, Case{0.2f, 50, 0}, Case{0.2001f, 40, 1}, Case{0.38f, 40, 1},
          Case{0.55f, 30, 2}, Case{0.75f, 20, 3}, Case{1.0f, 10, 4}, Case{1.0001f, 0, -1}}) {
        // The score is static and would keep the points of the case before, so a case worth 0
        // could not show that nothing was scored.
        _RapidTargetScript::scoreValue = 0;
        SceneObject& face = target_->sceneObject();
        // No game time passes between cases, so a ring lit by the last one would still be lit.
        for (size_t i = 0; i < 5; ++i) face.child(i)->setActive(false);
        target_->scoreCalculation(c.d, face.position());
        EXPECT_EQ(_RapidTargetScript::scoreValue, c.points) << c.d;
        // Looks at all five rings, so a second one lit by mistake fails too; -1 matches none.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(face.child(size_t(i))->ownActive(), i == c.highlight) << c.d;
    }
}

TEST_F(RingTarget, AHighlightGoesOutAfterASecond) {
    SceneObject& face = target_->sceneObject();
    target_->scoreCalculation(0.5f, face.position());
    EXPECT_TRUE(face.child(2)->ownActive());
    // SetUp stopped at 0.1 s, so the second ends near 1.1: still lit at 1.05, out by 1.2.
    run_->runUntil(1.05);
    EXPECT_TRUE(face.child(2)->ownActive());
    run_->runUntil(1.2);
    EXPECT_FALSE(face.child(2)->ownActive());
}

TEST_F(RingTarget, AnArrowThatScoredNeverScoresAgain) {
    SceneObject* arrow = run_->engine().createObject("Arrow");
    // The contact is 0.3 above the centre, between the bounds 0.2 and 0.38, which gives 40.
    Collision hit{ObjectRef(arrow), nullptr, {{target_->sceneObject().position() + Vec3(0, 0.3f, 0), Vec3(-1, 0, 0)}}};
    target_->contactBegan(hit);
    EXPECT_EQ(_RapidTargetScript::scoreValue, 40);
    EXPECT_EQ(arrow->tag(), "ArrowTag");
    run_->engine().find("RapidTarget")->get<_RapidTargetScript>()->contactBegan(hit);
    target_->contactBegan(hit);
    EXPECT_EQ(_RapidTargetScript::scoreValue, 40);  // two ring targets share one score; this arrow is spent
    EXPECT_EQ(run_->count("Score Value:   40"), 1u);
}

TEST(ResultDialog, FailedWinsOverCompletedAndAFlagSetDuringThePauseShowsAfterResume) {
    GameRun run(judged("T90", ""));
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    shooot::isPaused = true;
    run.runUntil(1.5);
    EXPECT_EQ(dialogTitle(run), "PausedTxt");
    EXPECT_FALSE(run.engine().findPath("UI/Dialog/AvailableCoins")->ownActive());
    EXPECT_TRUE(run.engine().findPath("UI/Dialog")->get<DailogBoxScript>()->MusicOBJ->ownActive());
    // Both flags are set under the pause to show two things at once: the result waits, and a
    // failed level wins over a completed one.
    shooot::isLevelCompleted = true;
    shooot::isLevelfailed = true;
    run.runUntil(2.0);
    EXPECT_EQ(dialogTitle(run), "PausedTxt");  // not shown while the pause is down
    // Called directly in place of a tap. It clears isPaused, and the two seconds after it give the
    // dialog time to come back with the result.
    run.engine().findPath("UI/Dialog")->get<DailogBoxScript>()->onResumeClick();
    EXPECT_FALSE(shooot::isPaused);
    run.runUntil(4.0);
    EXPECT_EQ(dialogTitle(run), "LevelFailedTxt");
    EXPECT_EQ(dialogBody(run), "Oops! Dont Worry\n\nTry Again");
    EXPECT_TRUE(run.engine().findPath("UI/Dialog/LoseEffect")->ownActive());
}

}  // namespace
}  // namespace toval::test
