#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/house_advert.h"
#include "shot/shooot.h"
#include "support/game_run.h"
#include "versus/shoootAI.h"

namespace toval::test {
namespace {

// An object that is shown: live, and on the screen rather than parked above it for its slide-in.
bool shownOnScreen(GameRun& run, const std::string& path) {
    const SceneObject* object = run.engine().findPath(path);
    return object && object->isLive() && std::abs(object->position().y) < 360.0f;
}

// One press of the back key, from every page and with every dialog the game opens on it: the topmost dialog
// closes first, else the page walks back one page (a level pauses, a paused level resumes).
TEST(BackKey, OnePressOnEveryPageAndDialogLandsWhereAPlayerExpects) {
    struct Case {
        const char* name;
        const char* scene;
        const char* input;                     // what the player did first, from tests/scenarios
        std::function<void(GameRun&)> open;    // what the player opened before pressing back
        const char* lands;                     // the scene shown after the press
        std::function<bool(GameRun&)> closed;  // the dialog is gone, or the level is in the state expected
    };
    const auto nothing = [](GameRun&) {};
    const auto pressing = [](const char* control) { return [control](GameRun& run) { run.press(control); }; };
    const auto gone = [](const char* path) {
        return [path](GameRun& run) { return run.engine().findPath(path) == nullptr; };
    };
    const auto hidden = [](const char* path) { return [path](GameRun& run) { return !shownOnScreen(run, path); }; };
    const auto paused = [](GameRun&) { return shooot::isPaused; };
    const auto running = [](GameRun&) { return !shooot::isPaused; };
    const std::vector<Case> cases = {
        {"main page", "mainPage", "", nothing, "exitPage", nullptr},
        {"share sheet", "mainPage", "", pressing("ShareBtn"), "mainPage", gone("ShareSheet")},
        {"settings panel", "mainPage", "", pressing("SettingsBtn"), "mainPage",
         [](GameRun& run) {
             const SceneObject* panel = run.engine().findPath("UI/SettingPanel");
             return panel && !panel->ownActive();
         }},
        {"mode page", "modePage", "", nothing, "mainPage", nullptr},
        {"house advert", "modePage", "",
         [](GameRun& run) { HouseAdvert::show(run.engine(), "AdMob", nullptr, nullptr); }, "modePage",
         gone("HouseAdvert")},
        {"target levels", "targetLevelPage", "", nothing, "modePage", nullptr},
        {"rescue levels", "rescueLevelPage", "", nothing, "modePage", nullptr},
        {"arcade levels", "arcadeLevelPage", "", nothing, "modePage", nullptr},
        {"bow shop", "allShop", "", nothing, "mainPage", nullptr},
        {"shops menu", "Menu", "", nothing, "mainPage", nullptr},
        {"gun shop", "GunShop", "", nothing, "Menu", nullptr},
        {"vehicle shop", "VehicleShop", "", nothing, "Menu", nullptr},
        {"gun shop short of coins", "GunShop", "shop_swipe_left.jsonl", pressing("BuyRuger"), "GunShop",
         hidden("UI/NoCoinPanel/Cancel")},
        {"vehicle shop short of coins", "VehicleShop", "shop_swipe_left.jsonl", pressing("BuyHammer"), "VehicleShop",
         hidden("UI/NoCoinPanel/Cancel")},
        {"where to next", "Selection_page", "", nothing, "Menu", nullptr},
        {"reset page", "resetPage", "", nothing, "modePage", nullptr},
        {"computer levels", "LevelPage", "", nothing, "menu", nullptr},
        {"you vs computer", "menu", "", nothing, "mainPage", nullptr},
        {"level", "T1", "", nothing, "T1", paused},
        {"paused dialog", "T1", "", [](GameRun&) { shooot::isPaused = true; }, "T1", running},
        {"failed dialog", "T1", "", [](GameRun&) { shooot::isLevelfailed = true; }, "mainPage", nullptr},
        {"won dialog", "L1", "", [](GameRun&) { shooot::isLevelCompleted = true; }, "mainPage", nullptr},
        {"computer level", "1", "", nothing, "LevelPage", nullptr},
        {"computer level's result", "1", "", [](GameRun&) { shoootAI::isAILevelfailed = true; }, "1",
         hidden("UI/Dialog/CrossBtn")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run({.scene = c.scene, .input = c.input});
        ASSERT_TRUE(run.ok());
        run.runUntil(1.2);
        c.open(run);
        run.runUntil(2.0);
        // The dialog is open (the level running) before the press, so that its closing is the press's doing.
        if (c.closed) {
            EXPECT_FALSE(c.closed(run));
        }
        run.key("back", true);
        run.runUntil(2.12);
        run.key("back", false);
        run.runUntil(3.1);
        EXPECT_EQ(run.engine().activeSceneName(), c.lands);
        if (c.closed) {
            EXPECT_TRUE(c.closed(run));
        }
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

TEST(BackKey, OnTheExitPageItQuits) {
    GameRun run({.scene = "exitPage"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    run.key("back", true);
    run.runUntil(0.6);
    EXPECT_TRUE(run.engine().quitRequested());
}

// The press a dialog answers is spent on it: holding the key on does not walk the page back as well, and
// the next press does.
TEST(BackKey, APressThatClosesADialogIsNotAlsoThePagesWayBack) {
    GameRun run({.scene = "mainPage"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    run.press("ShareBtn");
    run.runUntil(1.0);
    ASSERT_NE(run.engine().find("ShareSheet"), nullptr);
    run.key("back", true);
    run.runUntil(2.0);
    EXPECT_EQ(run.engine().find("ShareSheet"), nullptr);
    EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
    run.key("back", false);
    run.runUntil(2.2);
    run.key("back", true);
    run.runUntil(2.5);
    EXPECT_EQ(run.engine().activeSceneName(), "exitPage");
}

}  // namespace
}  // namespace toval::test
