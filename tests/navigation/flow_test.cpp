#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "audio/MusicScript.h"
#include "navigation/DailogBoxScript.h"
#include "navigation/keys/keys.h"
#include "navigation/lifecycle/LevelLoad.h"
#include "platform/audio/sound_source.h"
#include "platform/ui/widgets.h"
#include "services/InterstitialAdsManager_NEW.h"
#include "shot/shooot.h"
#include "support/game_run.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

TEST(AppFlow, FromTheSplashThroughTheMenusIntoALevel) {
    GameRun run({.scene = "splash", .input = "road_to_a_level.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(4.9);
    EXPECT_EQ(run.engine().activeSceneName(), "splash");
    run.runUntil(5.1);
    EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
    run.runUntil(6.5);
    EXPECT_EQ(run.engine().activeSceneName(), "modePage");
    run.runUntil(7.5);
    EXPECT_EQ(run.engine().activeSceneName(), "targetLevelPage");
    EXPECT_EQ(run.prefs().getInt("modeValue"), 1);
    run.runUntil(8.5);
    EXPECT_EQ(run.engine().activeSceneName(), "GirlScene");
    EXPECT_EQ(run.prefs().getString("targetLvl"), "T1");
    EXPECT_EQ(run.prefs().getString("comingfrommain"), "true");
    run.runUntil(11.0);
    EXPECT_EQ(run.engine().activeSceneName(), "T1");
    // One advert manager and one music holder came along the whole way.
    EXPECT_TRUE(InterstitialAdsManager_NEW::_Interstitial_Ads_Manager);
    ASSERT_TRUE(MusicScript::_musicInstance);
    EXPECT_TRUE(MusicScript::_musicInstance->sceneObject().get<SoundSource>()->isPlaying());
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

TEST(AppFlow, ALockedLevelCannotBeChosen) {
    GameRun run({.scene = "targetLevelPage", .prefs = {{"modeValue", 1}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.1);
    run.press("T2");
    // The run goes on for 0.4 s after the press, so that a scene change would show in the check
    // below if the press had caused one.
    run.runUntil(0.5);
    EXPECT_EQ(run.engine().activeSceneName(), "targetLevelPage");
    EXPECT_EQ(run.engine().findPath("UI/T2")->get<Sprite>()->spriteName, "LevelLock");
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// A locked level's button answers the press it refuses: it shakes from side to side and comes to rest where
// it was, and the padlock clacks (only with the sound on); an open level's button does neither and opens.
TEST(AppFlow, ALockedLevelShakesAndClacksWhenPressed) {
    for (const int soundPref : {0, 1}) {
        SCOPED_TRACE(soundPref);
        GameRun run({.scene = "targetLevelPage", .prefs = {{"modeValue", 1}, {"soundPref", soundPref}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.1);
        SceneObject* locked = run.engine().findPath("UI/T2");
        const SoundSource* clack = run.engine().find("LockedLevels")->get<SoundSource>();
        const Vec3 restsAt = locked->localPosition();
        run.press("T2");
        float widest = 0.0f;
        bool clacked = false;
        while (run.runTime() < 0.6) {
            run.app().stepFrame();
            widest = std::max(widest, std::abs(locked->localPosition().x - restsAt.x));
            clacked = clacked || clack->isPlaying();
            EXPECT_EQ(locked->localPosition().y, restsAt.y);
        }
        EXPECT_GT(widest, 4.0f);
        EXPECT_EQ(locked->localPosition(), restsAt);
        EXPECT_EQ(clacked, soundPref == 0);
        EXPECT_EQ(run.engine().activeSceneName(), "targetLevelPage");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    GameRun open({.scene = "targetLevelPage", .prefs = {{"modeValue", 1}, {"T2", 1}}});
    ASSERT_TRUE(open.ok());
    open.runUntil(0.1);
    const SoundSource* clack = open.engine().find("LockedLevels")->get<SoundSource>();
    const Vec3 restsAt = open.engine().findPath("UI/T2")->localPosition();
    open.press("T2");
    while (open.engine().activeSceneName() == "targetLevelPage" && open.runTime() < 0.5) {
        EXPECT_FALSE(clack->isPlaying());
        EXPECT_EQ(open.engine().findPath("UI/T2")->localPosition(), restsAt);
        open.app().stepFrame();
    }
    EXPECT_EQ(open.engine().activeSceneName(), "GirlScene");
}

// Rescue and Arcade as Target: the mode card opens the mode's page, a level not yet won is locked, the first
// and an unlocked one go through the cut-scene into the level, and in the level retry and home work.
TEST(AppFlow, RescueAndArcadeLevelsAreChosenThroughTheirPagesAndPlayed) {
    struct Mode {
        const char* card;
        const char* page;
        int modeValue;
        const char* chosenKey;
        char letter;
    };
    for (const Mode& mode : {Mode{"RescueMode", "rescueLevelPage", 2, "rescueLvl", 'L'},
                             Mode{"ArcadeMode", "arcadeLevelPage", 3, "arcadeLvl", 'A'}}) {
        SCOPED_TRACE(mode.page);
        const std::string first = std::string(1, mode.letter) + "1";
        const std::string third = std::string(1, mode.letter) + "3";
        const std::string second = std::string(1, mode.letter) + "2";
        GameRun run({.scene = "modePage", .prefs = {{third, 1}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        run.press(mode.card);
        run.runUntil(0.5);
        ASSERT_EQ(run.engine().activeSceneName(), mode.page);
        EXPECT_EQ(run.prefs().getInt("modeValue"), mode.modeValue);
        EXPECT_EQ(run.engine().findPath("UI/" + second)->get<Sprite>()->spriteName, "LevelLock");
        EXPECT_EQ(run.engine().findPath("UI/" + third)->get<Sprite>()->spriteName, "LevelUnlock");
        run.press(second);
        run.runUntil(0.8);
        EXPECT_EQ(run.engine().activeSceneName(), mode.page);
        run.press(first);
        run.runUntil(1.2);
        EXPECT_EQ(run.engine().activeSceneName(), "GirlScene");
        EXPECT_EQ(run.prefs().getString(mode.chosenKey), first);
        run.runUntil(4.0);
        ASSERT_EQ(run.engine().activeSceneName(), first);

        run.press("PauseBtn");
        run.runUntil(5.0);
        run.press("ReloadBtn");
        run.runUntil(5.3);
        EXPECT_EQ(run.engine().activeSceneName(), first);
        EXPECT_EQ(run.count("Banner is loaded"), 1u);  // loaded again, not merely resumed
        run.press("PauseBtn");
        run.runUntil(6.3);
        run.press("HomeBtn");
        run.runUntil(6.6);
        EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();

        GameRun unlocked({.scene = mode.page, .prefs = {{"modeValue", mode.modeValue}, {third, 1}}});
        ASSERT_TRUE(unlocked.ok());
        unlocked.runUntil(0.2);
        unlocked.press(third);
        unlocked.runUntil(4.0);
        EXPECT_EQ(unlocked.prefs().getString(mode.chosenKey), third);
        EXPECT_EQ(unlocked.engine().activeSceneName(), third);
        EXPECT_TRUE(unlocked.errors().empty()) << unlocked.allLines();
    }
}

// The pages seen, in order, until the run quits or reaches `until`.
std::vector<std::string> pagesSeen(GameRun& run, double until) {
    std::vector<std::string> seen;
    while (run.runTime() < until && !run.engine().quitRequested()) {
        run.app().stepFrame();
        if (seen.empty() || seen.back() != run.engine().activeSceneName())
            seen.push_back(run.engine().activeSceneName());
    }
    return seen;
}

TEST(AppFlow, EachPressOfBackStepsOnePageDownToTheExitPageWhereTheNextQuits) {
    GameRun run({.scene = "targetLevelPage", .input = "back_key_to_exit.jsonl"});
    ASSERT_TRUE(run.ok());
    EXPECT_EQ(pagesSeen(run, 3.9), (std::vector<std::string>{"targetLevelPage", "modePage", "mainPage", "exitPage"}));
    EXPECT_FALSE(run.engine().quitRequested());
    run.runUntil(4.5);
    EXPECT_TRUE(run.engine().quitRequested());
}

// A key held over many frames is one press: from the main page it opens the exit page, which asks.
TEST(AppFlow, HoldingBackIsOnePressThatLandsOnTheExitPage) {
    for (const char* input : {"back_key_held.jsonl", "back_key_to_exit.jsonl"}) {
        GameRun run({.scene = "mainPage", .input = input});
        ASSERT_TRUE(run.ok());
        EXPECT_EQ(pagesSeen(run, 1.9), (std::vector<std::string>{"mainPage", "exitPage"})) << input;
        EXPECT_FALSE(run.engine().quitRequested()) << input;
    }
    GameRun held({.scene = "targetLevelPage", .input = "back_key_held.jsonl"});
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(pagesSeen(held, 3.0), (std::vector<std::string>{"targetLevelPage", "modePage"}));
}

// In a level the back key pauses and, pressed again on the paused dialog, resumes; the press that pauses
// does not also resume.
TEST(AppFlow, TheBackKeyPausesALevelAndResumesItFromThePausedDialog) {
    GameRun run({.scene = "T1", .input = "back_key_pauses_and_resumes.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(2.5);
    EXPECT_TRUE(shooot::isPaused);
    const auto* dialog = run.engine().find("Dialog")->get<DailogBoxScript>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isOnceDown);
    run.runUntil(3.5);
    EXPECT_FALSE(shooot::isPaused);
    EXPECT_FALSE(dialog->isOnceDown);
    run.runUntil(5.0);
    EXPECT_FALSE(shooot::isPaused);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// The main page shows the coins, opens its switches behind the settings button and leads to the practice
// range, whose task box says what to do there and whose arrow count is no count.
TEST(AppFlow, TheMainPageShowsTheCoinsOpensTheSettingsAndLeadsToThePracticeRange) {
    GameRun run({.scene = "mainPage", .prefs = {{"CoinsPref", 275}, {keys::kOneTime, 1}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.3);
    EXPECT_EQ(run.engine().findPath("UI/Coins")->get<Label>()->text, "275");
    EXPECT_EQ(run.engine().find("SoundOn"), nullptr);  // folded away
    run.press("SettingsBtn");
    run.runUntil(0.5);
    EXPECT_NE(run.engine().find("SoundOn"), nullptr);
    EXPECT_NE(run.engine().find("MusicOn"), nullptr);
    run.press("SettingsBtn");
    run.runUntil(0.7);
    EXPECT_EQ(run.engine().find("SoundOn"), nullptr);
    run.press("PracticeBtn");
    run.runUntil(1.5);
    ASSERT_EQ(run.engine().activeSceneName(), "archery");
    EXPECT_EQ(run.engine().findPath("UI/ToDoBox/Heading")->get<Label>()->text, "PRACTICE");
    EXPECT_EQ(run.engine().findPath("UI/ControlStrip/ArrowsLeft")->get<Label>()->text, "no limit");
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

TEST(AppFlow, ResetForgetsEveryKeyButTheAdvertCounterCountsOn) {
    GameRun run(
        {.scene = "resetPage", .input = "reset_yes.jsonl", .prefs = {{"CoinsPref", 300}, {"T5", 1}, {"soundPref", 1}}});
    ASSERT_TRUE(run.ok());
    LevelLoad::AdsCounter = 3;
    run.runUntil(2.0);
    EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
    EXPECT_EQ(run.prefs().list().size() <= 2u, true);  // only what the main page writes again, if anything
    EXPECT_EQ(run.prefs().getInt("CoinsPref"), 500);   // a new player again: the main page pays the gift
    EXPECT_EQ(run.prefs().getInt("oneTime"), 1);
    EXPECT_EQ(run.prefs().getInt("T5"), 0);
    EXPECT_EQ(run.prefs().getInt("soundPref"), 0);
    EXPECT_EQ(LevelLoad::AdsCounter, 3);
}

TEST(AppFlow, EveryFourthRetryShowsAnAdvert) {
    GameRun run({.scene = "T95", .input = "four_retries.jsonl", .sceneFolder = "navigation/scenes"});
    ASSERT_TRUE(run.ok());
    run.runUntil(8.5);
    // The two stops lie on either side of the fourth retry: at 8.5 the counter is 3 and no advert
    // has opened, at 10.0 it is 4 and exactly one has.
    EXPECT_EQ(LevelLoad::AdsCounter, 3);
    EXPECT_EQ(run.count("HandleAdOpened event received"), 0u);
    EXPECT_EQ(run.count("Banner is loaded"), 3u);
    run.runUntil(10.0);
    EXPECT_EQ(LevelLoad::AdsCounter, 4);
    EXPECT_EQ(run.count("HandleAdOpened event received"), 1u) << run.allLines();
    EXPECT_NE(run.engine().find("HouseAdvert"), nullptr);
}

// Nothing under an advert takes input: taps leave the task box up, a long press draws and fires nothing,
// the view does not turn, and the tap on Close is the advert's too. Once it is closed the level takes taps.
TEST(AppFlow, NothingUnderAnAdvertTakesInput) {
    GameRun run({.scene = "T95", .input = "under_an_advert.jsonl", .sceneFolder = "navigation/scenes"});
    ASSERT_TRUE(run.ok());
    LevelLoad::AdsCounter = 3;
    const auto taskBoxUp = [&] { return run.engine().findPath("UI/ToDoBox")->position().y < 500.0f; };
    run.runUntil(10.9);
    ASSERT_NE(run.engine().find("HouseAdvert"), nullptr) << run.allLines();
    const Vec3 aim = run.engine().find("AimCamera")->localEuler();
    run.runUntil(13.9);
    EXPECT_TRUE(taskBoxUp());
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    EXPECT_EQ(run.engine().find("AimCamera")->localEuler(), aim);
    run.runUntil(14.9);
    EXPECT_EQ(run.engine().find("HouseAdvert"), nullptr);
    EXPECT_TRUE(taskBoxUp());
    run.runUntil(15.5);
    EXPECT_FALSE(taskBoxUp());
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

TEST(AppFlow, LosingFocusOrGoingToTheBackgroundReturnsToTheMainPage) {
    for (const char* input : {"focus_lost.jsonl", "to_the_background.jsonl"}) {
        GameRun run({.scene = "modePage", .input = input});
        ASSERT_TRUE(run.ok());
        run.runUntil(1.5);
        EXPECT_EQ(run.engine().activeSceneName(), "mainPage") << input;
    }
}

// A level the player can no longer see waits for them: it pauses with its dialog down and its clock held,
// and stays paused when they come back until they resume it.
TEST(AppFlow, ALevelThePlayerLeavesWaitsInItsPausedDialog) {
    for (const char* input : {"tap_then_away_unfocused.jsonl", "tap_then_away_in_background.jsonl"}) {
        SCOPED_TRACE(input);
        GameRun run({.scene = "L7", .input = input});
        ASSERT_TRUE(run.ok());
        const Label& clock = *run.engine().find("TimeLbl")->get<Label>();
        run.runUntil(2.9);
        EXPECT_EQ(clock.text, "00:47");  // counting since the tap
        EXPECT_FALSE(shooot::isPaused);
        run.runUntil(3.1);
        EXPECT_TRUE(shooot::isPaused);
        const std::string left = clock.text;
        run.runUntil(13.5);
        EXPECT_EQ(run.engine().activeSceneName(), "L7");
        EXPECT_TRUE(shooot::isPaused);
        EXPECT_EQ(run.engine().findPath("UI/Dialog/StatusTxt")->get<Sprite>()->spriteName, "PausedTxt");
        EXPECT_EQ(clock.text, left);
        run.press("ResumeBtn");
        run.runUntil(16.0);
        EXPECT_FALSE(shooot::isPaused);
        EXPECT_NE(clock.text, left);
        EXPECT_FALSE(shooot::isLevelfailed);
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// Leaving lets go of a drawn bow without loosing it, and the first tap after the resume is only a tap.
TEST(AppFlow, ABowDrawnWhenThePlayerLeavesGoesBackUnloosed) {
    GameRun run({.scene = "T1", .input = "drawn_then_focus_lost.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.9);
    EXPECT_EQ(run.engine().find("GameManager")->get<shooot>()->checkStr, "22222");  // drawn
    run.runUntil(3.5);
    EXPECT_FALSE(shooot::isPaused);
    run.runUntil(5.0);
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    EXPECT_NE(run.engine().find("GameManager")->get<shooot>()->checkStr, "66666");
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// Headless as in a window: the background holds every sound, a lost focus lets go of a drawn bow.
TEST(AppFlow, TheBackgroundHoldsTheSoundAndALostFocusLetsGoOfTheBow) {
    GameRun run({.scene = "modePage", .input = "to_the_background.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.1);
    EXPECT_TRUE(audioOf(run.engine())->mixer().paused());
    run.runUntil(1.3);
    EXPECT_FALSE(audioOf(run.engine())->mixer().paused());

    GameRun drawn({.scene = "archery", .input = "focus_lost.jsonl"});
    ASSERT_TRUE(drawn.ok());
    drawn.runUntil(0.5);
    drawn.app().inject({.kind = InputEvent::Kind::PointerDown, .position = Vec2(640, 400)});
    drawn.runUntil(0.9);
    EXPECT_TRUE(drawn.engine().input().pointerHeld());
    drawn.runUntil(1.1);
    EXPECT_FALSE(drawn.engine().input().pointerHeld());
}

// The recording holds what the script and the test did, each on the frame it applied: played back, the
// run writes the same log line for line, ends in the same place and records the same input again.
TEST(AppFlow, ARecordedRunReplaysLineForLine) {
    const auto temp = std::filesystem::temp_directory_path();
    const std::string recording = (temp / ("toval_recorded_run_" + std::to_string(getpid()) + ".jsonl")).string();
    const std::string again = (temp / ("toval_recorded_replay_" + std::to_string(getpid()) + ".jsonl")).string();
    const auto text = [](const std::string& path) {
        std::stringstream read;
        read << std::ifstream(path).rdbuf();
        return read.str();
    };
    std::vector<std::string> played;
    {
        GameRun run({.scene = "splash", .input = "every_kind_of_input.jsonl", .record = recording});
        ASSERT_TRUE(run.ok());
        run.runUntil(6.0);
        run.press("PlayBtn");
        run.runUntil(14.0);
        EXPECT_EQ(run.engine().activeSceneName(), "T1");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
        played = run.lines();
    }
    GameRun replay({.scene = "splash", .input = recording, .record = again});
    ASSERT_TRUE(replay.ok());
    replay.runUntil(14.0);
    EXPECT_EQ(replay.lines(), played);
    EXPECT_EQ(replay.engine().activeSceneName(), "T1");
    const std::string recorded = text(recording);
    EXPECT_EQ(text(again), recorded);
    for (const char* kind :
         {"\"press\":\"PlayBtn\"", "\"pointer\":\"move\"", "\"key\":\"back\"", "\"focus\":false", "\"pause\":true"})
        EXPECT_NE(recorded.find(kind), std::string::npos) << kind << " is not in\n" << recorded;
    std::filesystem::remove(recording);
    std::filesystem::remove(again);
}

TEST(AppFlow, TheSwitchesLastAcrossARestart) {
    const std::string store = tempFile("switches_test.sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
    {
        GameRun run({.scene = "mainPage", .input = "switch_sound_and_music_off.jsonl", .prefsPath = store});
        ASSERT_TRUE(run.ok());
        run.runUntil(2.5);
        EXPECT_FALSE(MusicScript::_musicInstance->sceneObject().get<SoundSource>()->isPlaying());
    }
    GameRun again({.scene = "mainPage", .prefsPath = store});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.5);
    again.press("SettingsBtn");
    again.runUntil(0.7);
    EXPECT_EQ(again.prefs().getInt("soundPref"), 1);
    EXPECT_EQ(again.prefs().getInt("musicPref"), 1);
    EXPECT_NE(again.engine().find("SoundOff"), nullptr);  // the switch shows its stored face
    EXPECT_NE(again.engine().find("MusicOff"), nullptr);
    EXPECT_FALSE(MusicScript::_musicInstance->sceneObject().get<SoundSource>()->isPlaying());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
}

TEST(AppFlow, AChosenLevelThatDoesNotExistLeavesThePlayerOnTheCutSceneWithAWayBack) {
    // With modeValue 2 the level comes from rescueLvl, a text pref, and here it names a scene that
    // cannot be opened.
    GameRun run({.scene = "GirlScene", .prefs = {{"modeValue", 2}}, .textPrefs = {{"rescueLvl", "L99"}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(4.0);
    EXPECT_EQ(run.engine().activeSceneName(), "GirlScene");
    // Must stop the test on failure, since front() below needs an element. The run lasts 4 s, so
    // an error repeated each frame would give far more than one.
    ASSERT_EQ(run.errors().size(), 1u) << run.allLines();  // said once, not every frame
    EXPECT_NE(run.errors().front().find("\"L99\""), std::string::npos);
    run.press("modePage");
    run.runUntil(4.3);
    EXPECT_EQ(run.engine().activeSceneName(), "modePage");
}

}  // namespace
}  // namespace toval::test
