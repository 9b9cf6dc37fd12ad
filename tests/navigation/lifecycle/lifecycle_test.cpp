/*
 * Loads tiny scenes from JSON text, feeds them game time, taps, focus and pause notices or the
 * back key, and checks which scene is active afterwards and whether a quit was asked for. The
 * table-driven tests make a new engine for each case, so no scene, clock or held key carries over
 * from the one before. ResetPage also fills the preference store first, so that its tests can tell
 * values deleted from values kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "navigation/keys/keys.h"
#include "navigation/lifecycle/LevelLoad.h"
#include "navigation/lifecycle/lifecycle_fixture.h"
#include "platform/prefs/pref_store.h"

namespace toval::test {
namespace {

// The splash with a scene of its own named, and a button bound to open that one.
constexpr const char* kSplash = R"({"objects": [
    {"name": "Splash", "components": [{"class": "LevelLoad", "LevelName": "modePage"}]},
    {"name": "SkipBtn", "position": [0, -200, 0], "components": [
        {"class": "Sprite"}, {"class": "Button", "target": "Splash", "operation": "Level2Load"}]}]})";

// A confirmation page: its script on "Page", the three buttons bound to its onClick.
std::string confirmationPage(const std::string& scripts) {
    // The scripts go into the component array as they are, so several must come already separated
    // by commas.
    std::string scene =
        R"({"objects": [{"name": "Page", "components": [)" + scripts + R"(]}, {"name": "UI", "children": [)";
    const char* buttons[] = {"YesBtn", "NoBtn", "RateIt"};
    // The comma goes before each button but the first, as JSON allows none after the last; the
    // buttons stand at x = -300, 0 and 300.
    for (int i = 0; i < 3; ++i)
        scene += std::string(i ? "," : "") + R"({"name": ")" + buttons[i] + R"(", "position": [)" +
                 std::to_string(-300 + 300 * i) + R"(, 0, 0], "components": [{"class": "Sprite"},
                 {"class": "Button", "target": "Page", "operation": "onClick"}]})";
    // Closes, in turn, the UI's children, the UI object, the object list and the scene.
    return scene + "]}]}";
}

// The cases lie close on both sides of five seconds of game time. At half speed 9.8 real seconds
// are only 4.9 of the game's, and at scale 0 a whole minute adds nothing.
TEST_F(LifecycleTest, TheSplashOpensTheMainPageAfterFiveSecondsOfGameTime) {
    struct Case {
        float timeScale;
        float realSeconds;
        const char* sceneAfter;
    };
    for (const Case c :
         {Case{1.0f, 4.9f, scenes::kSplash}, Case{1.0f, 5.1f, scenes::kMainPage}, Case{0.5f, 9.8f, scenes::kSplash},
          Case{0.5f, 10.2f, scenes::kMainPage}, Case{0.0f, 60.0f, scenes::kSplash}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + " after " + std::to_string(c.realSeconds) + " s");
        makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data");
        ASSERT_TRUE(load(kSplash, scenes::kSplash));
        engine().time().setTimeScale(c.timeScale);
        // Rounded, not cut: a float product a hair under 306 would otherwise lose a frame.
        frames(int(std::lround(c.realSeconds * 60.0f)));
        EXPECT_EQ(engine().activeSceneName(), c.sceneAfter);  // never the scene it names for Level2Load
        EXPECT_TRUE(linesStartingWith("error").empty());
    }
}

TEST_F(LifecycleTest, Level2LoadOpensTheNamedSceneWhenCalled) {
    ASSERT_TRUE(load(kSplash, scenes::kSplash));
    // One frame is far short of the five seconds, so only the button can have changed the scene.
    frames(1);
    tap("SkipBtn");
    EXPECT_EQ(engine().activeSceneName(), scenes::kModePage);
}

// The last notification decides; the next GUI pass acts on it.
TEST_F(LifecycleTest, AGuiPassWithoutFocusReturnsToTheMainPage) {
    enum Note { FocusLost, FocusBack, Paused, Resumed };
    struct Case {
        const char* what;
        std::vector<Note> notes;
        const char* sceneAfter;
    };
    // "T3" is the name the watching scene is loaded under, so finding it still active means no
    // return took place. The mixed pairs show that focus and pause share one state: a resume also
    // undoes a lost focus.
    const Case cases[] = {
        {"focus lost", {FocusLost}, scenes::kMainPage},
        {"paused", {Paused}, scenes::kMainPage},
        {"focus lost and back", {FocusLost, FocusBack}, "T3"},
        {"paused and resumed", {Paused, Resumed}, "T3"},
        {"focus lost, then resumed", {FocusLost, Resumed}, "T3"},
        {"focus back, then paused", {FocusBack, Paused}, scenes::kMainPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data");
        ASSERT_TRUE(load(R"({"objects": [{"name": "Watch", "components": [{"class": "AppPaused"}]}]})", "T3"));
        frames(1);
        // No frame runs between the notices, so the pass below sees only what the last one left.
        for (Note note : c.notes) {
            // The two flags have opposite senses: true means focus gained, but true also means
            // paused.
            if (note == FocusLost || note == FocusBack)
                engine().notifyFocus(note == FocusBack);
            else
                engine().notifyPause(note == Paused);
        }
        frames(1);
        EXPECT_EQ(engine().activeSceneName(), c.sceneAfter);
    }
}

// YES asks to quit without leaving the page, NO leaves without quitting, and RateIt does neither.
TEST_F(LifecycleTest, TheExitPageButtons) {
    struct Case {
        const char* button;
        bool quits;
        const char* sceneAfter;
    };
    for (const Case c : {Case{"YesBtn", true, scenes::kExitPage}, Case{"NoBtn", false, scenes::kMainPage},
                         Case{"RateIt", false, scenes::kExitPage}}) {
        SCOPED_TRACE(c.button);
        makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data");
        ASSERT_TRUE(
            load(confirmationPage(R"({"class": "ExitSceneScript"}, {"class": "_ExitScript"})"), scenes::kExitPage));
        frames(1);
        tap(c.button);
        EXPECT_EQ(engine().quitRequested(), c.quits);
        EXPECT_EQ(engine().activeSceneName(), c.sceneAfter);
    }
}

TEST_F(LifecycleTest, APressOfTheBackKeyQuitsTheExitPageButOneHeldFromThePageBeforeDoesNot) {
    ASSERT_TRUE(load(confirmationPage(R"({"class": "ExitSceneScript"}, {"class": "_ExitScript"})"), scenes::kExitPage));
    frames(30);
    EXPECT_FALSE(engine().quitRequested());
    // The frame is driven by hand so that the key goes down within it, after 30 frames have shown
    // that the page does not quit by itself.
    engine().input().beginFrame();
    engine().input().keyPress("back");
    engine().frame(1.0f / 60.0f);
    EXPECT_TRUE(engine().quitRequested());

    // The key is never released here, so a script that asked whether it is down, not whether it
    // was just pressed, would quit.
    makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data");
    engine().input().keyPress("back");  // held down on the main page, still held as the exit page opens
    frames(1);
    ASSERT_TRUE(load(confirmationPage(R"({"class": "ExitSceneScript"}, {"class": "_ExitScript"})"), scenes::kExitPage));
    frames(30);
    EXPECT_FALSE(engine().quitRequested());
}

class ResetPage : public LifecycleTest {
protected:
    // The base comes first because making an engine sets AdsCounter back to 0, which would wipe
    // the 7. Six values are stored in all, the number the NO test counts.
    void SetUp() override {
        LifecycleTest::SetUp();
        prefs_->setInt(keys::kCoins, 700);
        prefs_->setInt("T2", 1);
        prefs_->setInt(keys::kModeValue, keys::kModeRescue);
        prefs_->setInt(keys::kSound, 1);
        prefs_->setInt(keys::kMusic, 1);
        prefs_->setString(keys::kTargetLevel, "T2");
        LevelLoad::AdsCounter = 7;
        ASSERT_TRUE(load(confirmationPage(R"({"class": "ResetScript"})"), scenes::kResetPage));
        frames(1);
    }
};

TEST_F(ResetPage, YesDeletesEveryStoredValueButKeepsTheAdvertCounter) {
    tap("YesBtn");
    EXPECT_EQ(engine().activeSceneName(), scenes::kMainPage);
    // A missing key reads as 0 or "", so only the empty list tells deleted values from zeroed
    // ones.
    EXPECT_TRUE(prefs_->list().empty());
    EXPECT_EQ(prefs_->getInt(keys::kCoins), 0);
    EXPECT_EQ(prefs_->getInt("T2"), 0);
    EXPECT_EQ(prefs_->getInt(keys::kSound), 0);
    EXPECT_EQ(prefs_->getString(keys::kTargetLevel), "");
    EXPECT_EQ(LevelLoad::AdsCounter, 7);

    makeEngine(TOVAL_SOURCE_DIR "/tests/navigation/lifecycle/data");  // a new program run starts it afresh
    EXPECT_EQ(LevelLoad::AdsCounter, 0);
}

TEST_F(ResetPage, NoReturnsToTheModePageAndOtherControlsDoNothing) {
    // The unknown button goes first, while the reset page is still open to receive it.
    tap("RateIt");
    EXPECT_EQ(engine().activeSceneName(), scenes::kResetPage);
    EXPECT_EQ(prefs_->list().size(), 6u);
    tap("NoBtn");
    EXPECT_EQ(engine().activeSceneName(), scenes::kModePage);
    EXPECT_EQ(prefs_->getInt(keys::kCoins), 700);
    EXPECT_EQ(prefs_->list().size(), 6u);
}

}  // namespace
}  // namespace toval::test
