// The gun shop, the vehicle shop, their insufficient-coins panel, their ring and their menu, played through
// real presses and swipes on the shipped scenes, with a real store file that is reopened as a restart would.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/sound_source.h"
#include "platform/visual/visuals.h"
#include "shop/InsufficientCoinInShop.h"
#include "support/game_run.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

// Degrees the ring turns for one item. Eleven steps make 360.03, so eleven swipes bring it round
// to its start within a few hundredths of a degree.
constexpr float kStep = 32.73f;

// A finger that goes down at `from` and comes up at `to` on the next frame, then the ring settles.
void swipe(GameRun& run, Vec2 from, Vec2 to) {
    // The press must be taken in by a frame before the release arrives, which is why time runs
    // between the two.
    run.app().inject({.kind = InputEvent::Kind::PointerDown, .position = from});
    run.runUntil(run.runTime() + 0.02);
    run.app().inject({.kind = InputEvent::Kind::PointerUp, .position = to});
    // The ring takes time to turn; its yaw is read only after this wait.
    run.runUntil(run.runTime() + 0.7);
}
// Through the sky above the ring, where no button stands.
void swipeLeft(GameRun& run) {
    // Both ends share one height, so the swipe is exactly level and 700 pixels long.
    swipe(run, {1000, 600}, {300, 600});
}
void swipeRight(GameRun& run) {
    swipe(run, {300, 600}, {1000, 600});
}

// The short wait lets the press take effect, a change of scene included, before the caller checks.
// The panel's slide needs longer, so tests that expect it wait another 0.6 seconds.
void tap(GameRun& run, const std::string& control) {
    run.press(control);
    run.runUntil(run.runTime() + 0.1);
}

// The shown state of an object by name (only active objects are found by name, so look along the path).
bool shown(GameRun& run, const std::string& path) {
    // Reads the object's own switch, not that of its parents. A path that leads nowhere fails the
    // test and returns false, so a misspelt path cannot pass as a hidden object.
    const SceneObject* object = run.engine().findPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object && object->ownActive();
}

// Rotation about the vertical axis, in degrees.
float yawOf(GameRun& run, const std::string& ring) {
    return run.engine().find(ring)->localEuler().y;
}

// The yaw after `turns` left swipes (right ones negative), in [0, 360).
float yawAfter(int turns) {
    // fmod keeps the sign of its first argument, so two full turns are added to stay positive. One
    // left swipe gives 752.73, which becomes 32.73; one right swipe gives 687.27, which becomes
    // 327.27. This holds down to 21 right swipes.
    return std::fmod(turns * kStep + 720.0f, 360.0f);
}

bool panelOpen(GameRun& run) {
    // Both signs must agree. The flag is false while the panel is open, contrary to what its name
    // suggests, and the panel must have risen from its parked height of -1300 to within one unit
    // of zero. Right after the press the slide is still under way and this can be false.
    return !InsufficientCoinInShop::_noCoinOn && run.engine().findPath("UI/NoCoinPanel")->localPosition().y > -1.0f;
}

// The path must lead to an object that carries a Text3D.
std::string text3d(GameRun& run, const std::string& path) {
    return run.engine().findPath(path)->get<Text3D>()->text;
}

// Gun by gun: its stand on the ring, counted from the front, and its objects.
struct GunPaths {
    // The name builds the paths, so AR gives GunRing/ARStand/CostBoxAR. The slot is the number of
    // left swipes that bring the stand to the front, and slot + 1 is the gun's number in the
    // store: the Ruger has slot 1 and number 2.
    std::string name;
    int slot;
    std::string costBox() const { return "GunRing/" + name + "Stand/CostBox" + name; }
    std::string select() const { return "GunRing/" + name + "Stand/Select" + name; }
    std::string selected() const { return "GunRing/" + name + "Stand/Selected" + name; }
};
// In the order of the stands; tests index this list by slot.
const std::vector<GunPaths> kGuns = {{"AR", 0}, {"Ruger", 1}, {"Ramington", 2}, {"Canarry", 3}};

// Counts over all four guns, so that a marker left behind on the old gun is caught as well as a
// missing one.
int gunMarkersShown(GameRun& run) {
    int count = 0;
    for (const GunPaths& gun : kGuns) count += shown(run, gun.selected()) ? 1 : 0;
    return count;
}

TEST(GunShop, TheFreeARIsTakenAndSelectedAtOnceAndStaysSoAfterARestart) {
    // Declared outside the block so that the file outlives the first run, which has ended before
    // the second one opens it.
    StoreFile store("gun_ar");
    {
        GameRun run({.scene = "GunShop", .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        // Gives the shop's scripts time to start and to set the stands from the store.
        run.runUntil(0.3);
        EXPECT_EQ(gunMarkersShown(run), 0);  // no gun is chosen before the AR is taken
        // The AR costs nothing and, unlike the guns with a price, is selected by the same press.
        tap(run, "BuyAR");
        EXPECT_EQ(run.prefs().getInt("Total_BULLETS"), 10);
        EXPECT_EQ(run.prefs().getInt("Gun_unlock_1"), 1);
        EXPECT_EQ(run.prefs().getInt("SELECTED_GUN"), 1);
        EXPECT_EQ(run.prefs().getInt("total_coin"), 0);
        EXPECT_FALSE(shown(run, kGuns[0].costBox()));
        EXPECT_FALSE(shown(run, kGuns[0].select()));
        EXPECT_TRUE(shown(run, kGuns[0].selected()));
        EXPECT_EQ(text3d(run, "Sign/Bullets"), "10");
        EXPECT_FALSE(panelOpen(run));
    }
    // Starts with no values of its own, so whatever it shows was read from the file.
    GameRun again({.scene = "GunShop", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.3);
    // Still 10: the AR's bullets come with taking it, not with each visit to the shop.
    EXPECT_EQ(again.prefs().getInt("Total_BULLETS"), 10);
    EXPECT_FALSE(shown(again, kGuns[0].costBox()));
    EXPECT_TRUE(shown(again, kGuns[0].selected()));
    EXPECT_EQ(text3d(again, "Sign/Bullets"), "10");
}

// A price is paid by a balance that equals it; one coin less opens the panel and changes nothing.
TEST(GunShop, ABalanceEqualToThePriceBuysTheGunAndOneCoinLessOpensThePanel) {
    // The bullets are what comes with the gun, on top of those already held.
    struct Case {
        GunPaths gun;
        std::string buy;
        int price;
        int bullets;
    };
    for (const Case& c : std::vector<Case>{{kGuns[1], "BuyRuger", 400, 20},
                                           {kGuns[2], "BuyRamington", 800, 30},
                                           {kGuns[3], "BuyCanarry", 1500, 10}}) {
        SCOPED_TRACE(c.buy);
        StoreFile store("gun_price");
        {
            // Starting with 5 bullets shows that a purchase adds to the stock: the Ruger must
            // leave 5 + 20 = 25. From zero, overwriting the stock would look the same.
            GameRun run({.scene = "GunShop",
                         .prefs = {{"total_coin", c.price}, {"Total_BULLETS", 5}},
                         .prefsPath = store.path()});
            ASSERT_TRUE(run.ok());
            run.runUntil(0.3);
            EXPECT_EQ(text3d(run, "Sign/Coins"), std::to_string(c.price));  // the balance shows from the start
            // The first of the priced guns is one swipe away, the last one three.
            for (int i = 0; i < c.gun.slot; ++i) swipeLeft(run);
            EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(c.gun.slot), 0.05f);
            tap(run, c.buy);
            EXPECT_EQ(run.prefs().getInt("total_coin"), 0);
            EXPECT_EQ(run.prefs().getInt("Total_BULLETS"), 5 + c.bullets);
            // The unlock entry holds the gun's own number rather than 1, so Gun_unlock_3 becomes
            // 3.
            EXPECT_EQ(run.prefs().getInt("Gun_unlock_" + std::to_string(c.gun.slot + 1)), c.gun.slot + 1);
            EXPECT_EQ(run.prefs().getInt("SELECTED_GUN"), 0);  // bought, not chosen
            EXPECT_FALSE(shown(run, c.gun.costBox()));
            EXPECT_TRUE(shown(run, c.gun.select()));
            EXPECT_EQ(text3d(run, "Sign/Coins"), "0");
            EXPECT_FALSE(panelOpen(run));
        }
        GameRun again({.scene = "GunShop", .prefsPath = store.path()});
        ASSERT_TRUE(again.ok());
        again.runUntil(0.3);
        EXPECT_EQ(again.prefs().getInt("Total_BULLETS"), 5 + c.bullets);
        EXPECT_FALSE(shown(again, c.gun.costBox()));
        EXPECT_TRUE(shown(again, c.gun.select()));

        // Has no store file, so the purchase just made cannot leak in and the bullets start at 0.
        GameRun poorer({.scene = "GunShop", .prefs = {{"total_coin", c.price - 1}}});
        ASSERT_TRUE(poorer.ok());
        poorer.runUntil(0.3);
        for (int i = 0; i < c.gun.slot; ++i) swipeLeft(poorer);
        tap(poorer, c.buy);
        // Time for the panel to slide in; without it panelOpen would still see it below the
        // screen.
        poorer.runUntil(poorer.runTime() + 0.6);
        EXPECT_TRUE(panelOpen(poorer));
        // The line ends in the gun's number, which shows that the right stand refused.
        EXPECT_EQ(poorer.count("insufficient coin____________" + std::to_string(c.gun.slot + 1)), 1u);
        EXPECT_EQ(poorer.prefs().getInt("total_coin"), c.price - 1);
        EXPECT_EQ(poorer.prefs().getInt("Total_BULLETS"), 0);
        EXPECT_TRUE(shown(poorer, c.gun.costBox()));
    }
}

// The panel blocks every press and swipe until Cancel; the tap on Cancel does not turn the ring; Play on the
// panel leaves for the selection page.
TEST(GunShop, ThePanelBlocksPressesUntilCancelAndItsPlayLeavesForTheSelectionPage) {
    // The presses and swipes come from a recording, so the times below are absolute moments
    // between its events and must move with it. 399 is one coin short of the Ruger.
    GameRun run({.scene = "GunShop", .input = "gun_shop_short_of_coins.jsonl", .prefs = {{"total_coin", 399}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.1);
    // The recording's first swipe has brought the Ruger to the front.
    EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(1), 0.05f);
    run.runUntil(1.9);
    EXPECT_TRUE(panelOpen(run));
    run.runUntil(2.9);
    EXPECT_EQ(run.count("insufficient coin____________2"), 1u);  // the second press went nowhere
    EXPECT_EQ(run.count("left swipe"), 1u);                      // and so did the swipe
    EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(1), 0.05f);
    run.runUntil(3.7);
    EXPECT_FALSE(panelOpen(run));
    // Parked far below the screen, which is also where panelOpen counts it as closed.
    EXPECT_NEAR(run.engine().findPath("UI/NoCoinPanel")->localPosition().y, -1300.0f, 0.5f);
    EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(1), 0.05f);  // closing the panel is no swipe
    EXPECT_EQ(run.count("left swipe"), 1u);
    run.runUntil(4.5);
    // With the panel gone the buy button works again, and the same shortage is reported a second
    // time.
    EXPECT_EQ(run.count("insufficient coin____________2"), 2u);
    run.runUntil(5.0);
    EXPECT_EQ(run.engine().activeSceneName(), "Selection_page");
    // The flag is static and outlives the scene. The shop was left with the panel open, so leaving
    // has to set it back for the next scene that reads it.
    EXPECT_TRUE(InsufficientCoinInShop::_noCoinOn);
    EXPECT_EQ(run.prefs().getInt("total_coin"), 399);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// 19 coins pay once: 19 - 10 = 9 are left and 3 + 10 = 13 bullets are held. The second try is then
// one coin short.
TEST(GunShop, BulletsCostTenAndNineCoinsOpenThePanel) {
    GameRun run({.scene = "GunShop", .prefs = {{"total_coin", 19}, {"Total_BULLETS", 3}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.3);
    // The bullets stand follows the four guns, so it is four swipes away.
    for (int i = 0; i < 4; ++i) swipeLeft(run);
    tap(run, "BuyBullets");
    EXPECT_EQ(run.prefs().getInt("total_coin"), 9);
    EXPECT_EQ(run.prefs().getInt("Total_BULLETS"), 13);
    EXPECT_EQ(text3d(run, "Sign/Bullets"), "13");
    EXPECT_EQ(text3d(run, "Sign/Coins"), "9");
    tap(run, "BuyBullets");
    run.runUntil(run.runTime() + 0.6);
    EXPECT_TRUE(panelOpen(run));
    EXPECT_TRUE(run.logged("SoOrY...!!!  u don't have sufficient coins."));
    EXPECT_EQ(run.prefs().getInt("total_coin"), 9);
    EXPECT_EQ(run.prefs().getInt("Total_BULLETS"), 13);
}

// Selecting moves the one marker; guns still locked are left alone; the choice outlives a restart.
TEST(GunShop, OneGunIsSelectedAtATime) {
    StoreFile store("gun_select");
    {
        // Guns 1, 3 and 4 are owned and 4 is selected; number 2 is left out to stay locked
        // throughout.
        GameRun run({.scene = "GunShop",
                     .prefs = {{"Gun_unlock_1", 1}, {"Gun_unlock_3", 3}, {"Gun_unlock_4", 4}, {"SELECTED_GUN", 4}},
                     .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.3);
        EXPECT_TRUE(shown(run, kGuns[3].selected()));
        EXPECT_FALSE(shown(run, kGuns[3].select()));
        EXPECT_TRUE(shown(run, kGuns[0].select()));
        EXPECT_EQ(gunMarkersShown(run), 1);
        EXPECT_TRUE(shown(run, kGuns[1].costBox()));  // the Ruger is still locked

        for (int i = 0; i < 2; ++i) swipeLeft(run);
        tap(run, "SelectRamington");
        EXPECT_EQ(run.prefs().getInt("SELECTED_GUN"), 3);
        EXPECT_TRUE(shown(run, kGuns[2].selected()));
        // The gun that gives up the marker must offer its select button again, or it could not be
        // chosen later.
        EXPECT_TRUE(shown(run, kGuns[3].select()));
        EXPECT_FALSE(shown(run, kGuns[3].selected()));
        EXPECT_EQ(gunMarkersShown(run), 1);
        // A locked gun shows its price only. A pass that switched on select for all guns but the
        // chosen one would fail here.
        EXPECT_FALSE(shown(run, kGuns[1].select()));
        EXPECT_TRUE(shown(run, kGuns[1].costBox()));
    }
    GameRun again({.scene = "GunShop", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.3);
    EXPECT_EQ(again.prefs().getInt("SELECTED_GUN"), 3);
    EXPECT_TRUE(shown(again, kGuns[2].selected()));
    EXPECT_EQ(gunMarkersShown(again), 1);
}

// The same scheme as for the guns, with the stands under CarRing: Fury gives
// CarRing/FuryStand/CostBoxFury, and slot + 1 is the vehicle's number in the store.
struct CarPaths {
    std::string name;
    int slot;
    std::string costBox() const { return "CarRing/" + name + "Stand/CostBox" + name; }
    std::string select() const { return "CarRing/" + name + "Stand/Select" + name; }
    std::string selected() const { return "CarRing/" + name + "Stand/Selected" + name; }
};
// Listed by slot, like the guns.
const std::vector<CarPaths> kCars = {{"Fury", 0}, {"Hammer", 1}, {"Daster", 2}, {"Monster", 3}};

int carMarkersShown(GameRun& run) {
    int count = 0;
    for (const CarPaths& car : kCars) count += shown(run, car.selected()) ? 1 : 0;
    return count;
}

// Nothing is stored beforehand, so opening the shop must itself write the first selection, without
// a press.
TEST(VehicleShop, TheBlackFuryIsOwnedAndSelectedOnAFirstVisit) {
    GameRun run({.scene = "VehicleShop"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.3);
    EXPECT_EQ(run.prefs().getInt("select_car"), 1);
    EXPECT_TRUE(shown(run, kCars[0].selected()));
    EXPECT_FALSE(shown(run, kCars[0].select()));
    EXPECT_EQ(carMarkersShown(run), 1);
    // An amount that was never stored must read as 0, not stay blank.
    for (const char* text : {"Sign/Coins", "Sign/Fuel", "Sign/Boosters"}) EXPECT_EQ(text3d(run, text), "0");
}

TEST(VehicleShop, ABalanceOfExactly200BuysTheHammerHamboAnd199OpenThePanel) {
    StoreFile store("car_price");
    {
        GameRun run({.scene = "VehicleShop", .prefs = {{"total_coin", 200}}, .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.3);
        swipeLeft(run);
        tap(run, "BuyHammer");
        EXPECT_EQ(run.prefs().getInt("total_coin"), 0);
        // The key has no underscore before the number, unlike the guns' keys, and again holds the
        // vehicle's own number.
        EXPECT_EQ(run.prefs().getInt("car_unlock2"), 2);
        EXPECT_EQ(run.prefs().getInt("select_car"), 1);  // bought, not chosen
        EXPECT_FALSE(shown(run, kCars[1].costBox()));
        EXPECT_TRUE(shown(run, kCars[1].select()));
        EXPECT_EQ(text3d(run, "Sign/Coins"), "0");
        EXPECT_FALSE(panelOpen(run));
    }
    GameRun again({.scene = "VehicleShop", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.3);
    EXPECT_FALSE(shown(again, kCars[1].costBox()));
    EXPECT_TRUE(shown(again, kCars[1].select()));
    // Buying the second vehicle leaves the first one selected, also after the restart.
    EXPECT_TRUE(shown(again, kCars[0].selected()));

    // Runs apart from the store file, where the Hammer is already owned.
    GameRun poorer({.scene = "VehicleShop", .prefs = {{"total_coin", 199}}});
    ASSERT_TRUE(poorer.ok());
    poorer.runUntil(0.3);
    swipeLeft(poorer);
    tap(poorer, "BuyHammer");
    poorer.runUntil(poorer.runTime() + 0.6);
    EXPECT_TRUE(panelOpen(poorer));
    EXPECT_EQ(poorer.prefs().getInt("total_coin"), 199);
    EXPECT_EQ(poorer.prefs().getInt("car_unlock2"), 0);
    tap(poorer, "BuyHammer");  // the panel lies over the shop: nothing is bought under it
    tap(poorer, "Cancel");
    poorer.runUntil(poorer.runTime() + 0.6);
    EXPECT_FALSE(panelOpen(poorer));
    // One step, as before the panel opened: neither the blocked press nor the one on Cancel turned
    // the ring.
    EXPECT_NEAR(yawOf(poorer, "CarRing"), yawAfter(1), 0.05f);
}

TEST(VehicleShop, OneVehicleIsSelectedAtATimeAndTheChoiceOutlivesARestart) {
    StoreFile store("car_select");
    {
        // The first vehicle has no unlock entry here and still counts as owned, as the checks
        // below on slot 0 require. The second one stays locked.
        GameRun run({.scene = "VehicleShop",
                     .prefs = {{"car_unlock3", 3}, {"car_unlock4", 4}, {"select_car", 1}},
                     .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.3);
        EXPECT_EQ(carMarkersShown(run), 1);
        for (int i = 0; i < 3; ++i) swipeLeft(run);
        tap(run, "SelectMonster");
        EXPECT_EQ(run.prefs().getInt("select_car"), 4);
        EXPECT_TRUE(shown(run, kCars[3].selected()));
        EXPECT_FALSE(shown(run, kCars[3].select()));
        // The slots that are owned but not selected; slot 1 is checked apart because it is locked.
        for (int owned : {0, 2}) {
            EXPECT_TRUE(shown(run, kCars[size_t(owned)].select())) << kCars[size_t(owned)].name;
            EXPECT_FALSE(shown(run, kCars[size_t(owned)].selected())) << kCars[size_t(owned)].name;
        }
        EXPECT_EQ(carMarkersShown(run), 1);
        EXPECT_TRUE(shown(run, kCars[1].costBox()));  // the Hammer Hambo is still locked
        EXPECT_FALSE(shown(run, kCars[1].select()));
    }
    GameRun again({.scene = "VehicleShop", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.3);
    EXPECT_EQ(again.prefs().getInt("select_car"), 4);
    EXPECT_TRUE(shown(again, kCars[3].selected()));
    EXPECT_TRUE(shown(again, kCars[0].select()));
    EXPECT_EQ(carMarkersShown(again), 1);
}

TEST(VehicleShop, FuelAndBoostersCostFiftyEach) {
    StoreFile store("car_fuel");
    {
        // Exactly enough for two items at 50, so the third purchase finds a balance of 0.
        GameRun run({.scene = "VehicleShop", .prefs = {{"total_coin", 100}}, .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.3);
        // The boosters stand in slot 4, after the vehicles, and the fuel one swipe further on.
        for (int i = 0; i < 4; ++i) swipeLeft(run);
        tap(run, "BuyBooster");
        swipeLeft(run);
        tap(run, "BuyFuel");
        EXPECT_EQ(run.prefs().getInt("total_coin"), 0);
        EXPECT_EQ(run.prefs().getInt("Total_BOOSTER"), 1);
        EXPECT_EQ(run.prefs().getInt("TOTAL_FUEL"), 1);
        EXPECT_EQ(text3d(run, "Sign/Fuel"), "1");
        EXPECT_EQ(text3d(run, "Sign/Boosters"), "1");
        tap(run, "BuyFuel");
        run.runUntil(run.runTime() + 0.6);
        EXPECT_TRUE(panelOpen(run));
        // The refused purchase must leave the amount bought before it as it was.
        EXPECT_EQ(run.prefs().getInt("TOTAL_FUEL"), 1);
    }
    GameRun again({.scene = "VehicleShop", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.3);
    EXPECT_EQ(again.prefs().getInt("TOTAL_FUEL"), 1);
    EXPECT_EQ(text3d(again, "Sign/Boosters"), "1");
}

// One item a swipe either way; a swipe between two axes or an upward one turns nothing.
TEST(ShopRing, ASwipeTurnsTheRingOneItemAndOnlyLevelSwipesTurnIt) {
    GameRun run({.scene = "GunShop"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.3);
    swipeLeft(run);
    EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(1), 0.05f);
    // Two right swipes from one step left end one step right of the start, at 327.27 degrees. This
    // also crosses zero, where the yaw wraps round.
    swipeRight(run);
    swipeRight(run);
    EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(-1), 0.05f);
    // 50 across and 200 up is about 76 degrees from level: near enough to the vertical to be
    // logged as an up swipe, but nothing turns.
    swipe(run, {300, 500}, {350, 700});  // mostly up
    // 200 across and 150 up is about 37 degrees from level. It counts as neither direction, so the
    // totals below stay at one left and one up.
    swipe(run, {500, 500}, {300, 650});  // between left and up
    EXPECT_NEAR(yawOf(run, "GunRing"), yawAfter(-1), 0.05f);
    EXPECT_EQ(run.count("left swipe"), 1u);
    EXPECT_EQ(run.count("right swipe"), 2u);
    EXPECT_EQ(run.count("up swipe"), 1u);
}

// The house leaves for the menu, but not while the panel is open.
TEST(ShopRing, TheHouseLeadsToTheMenuOnlyWithThePanelClosed) {
    // 10 coins cannot pay the 50 for a booster, which is the quickest way to get the panel open.
    GameRun run({.scene = "VehicleShop", .prefs = {{"total_coin", 10}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.3);
    for (int i = 0; i < 4; ++i) swipeLeft(run);
    tap(run, "BuyBooster");
    run.runUntil(run.runTime() + 0.6);
    ASSERT_TRUE(panelOpen(run));
    tap(run, "home");
    EXPECT_EQ(run.engine().activeSceneName(), "VehicleShop");
    // The press is swallowed before the house's own script runs, so not even its log line appears.
    EXPECT_FALSE(run.logged("left"));
    tap(run, "Cancel");
    run.runUntil(run.runTime() + 0.6);
    tap(run, "home");
    EXPECT_TRUE(run.logged("left"));
    EXPECT_EQ(run.engine().activeSceneName(), "Menu");
}

TEST(ShopRing, ARingInASceneWithoutAPanelTakesSwipesFromTheStart) {
    // A scene made for this test, read from another folder than the shipped ones. With no panel in
    // it, the ring must not wait for one to report that it is closed.
    GameRun run({.scene = "RingAlone", .sceneFolder = "shop/scenes"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.2);
    swipeRight(run);
    EXPECT_NEAR(yawOf(run, "Ring"), yawAfter(-1), 0.05f);
}

// The panel's script plays its sound as the shop opens only when the stored text "sound" is "on", which
// nothing in the game writes.
TEST(NoCoinPanel, ItsSoundPlaysOnlyForTheStoredTextOn) {
    // Only an exact match counts, so On with a capital must stay silent like the other texts.
    for (const char* sound : {"on", "", "On", "off"}) {
        GameRun run({.scene = "GunShop", .textPrefs = {{"sound", sound}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.1);
        // Started by the opening of the shop, so it is looked for right after the scene has begun.
        EXPECT_EQ(run.engine().find("PanelLogic")->get<SoundSource>()->isPlaying(), std::string(sound) == "on")
            << sound;
    }
}

// The shops' coins come from the menu's one-time gift; the menu leads to both shops and home, and every
// shop leads back through its house; the selection page leads on.
TEST(ShopMenu, TheGiftIsPaidOnceAndEveryShopScreenHasAWayOnAndBack) {
    // Shared by the first two menu visits and the later restart, which shows that the record of
    // the gift is stored and not just kept in memory.
    StoreFile store("shop_menu");
    {
        GameRun run({.scene = "Menu", .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.3);
        EXPECT_EQ(run.prefs().getInt("total_coin"), 1000);
        // This entry marks the gift as paid; the balance alone could not tell, since it may be
        // spent down again.
        EXPECT_EQ(run.prefs().getInt("shopCoinGift"), 1);
        EXPECT_TRUE(shown(run, "UI/GiftNote"));
        tap(run, "GunShop");
        EXPECT_EQ(run.engine().activeSceneName(), "GunShop");
        run.runUntil(run.runTime() + 0.3);
        EXPECT_EQ(text3d(run, "Sign/Coins"), "1000");
        tap(run, "home");
        EXPECT_EQ(run.engine().activeSceneName(), "Menu");
        // The note belongs to the payment, so a menu opened later keeps it hidden.
        EXPECT_FALSE(shown(run, "UI/GiftNote"));
        EXPECT_EQ(run.prefs().getInt("total_coin"), 1000);  // not paid again
        tap(run, "VehicleShop");
        EXPECT_EQ(run.engine().activeSceneName(), "VehicleShop");
        run.runUntil(run.runTime() + 0.3);
        swipeLeft(run);
        tap(run, "BuyHammer");
        // The gift less the price of the Hammer: 1000 - 200.
        EXPECT_EQ(run.prefs().getInt("total_coin"), 800);
        tap(run, "home");
        tap(run, "mainPage");
        EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    GameRun again({.scene = "Menu", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.3);
    // 800 and not 1800: the restart pays no second gift.
    EXPECT_EQ(again.prefs().getInt("total_coin"), 800);
    EXPECT_FALSE(shown(again, "UI/GiftNote"));

    // Each button is named after the scene it leads to, so one text serves both as the control to
    // press and as the expected result. Every round starts a fresh run, because a press leaves the
    // page.
    for (const char* next : {"modePage", "Menu", "mainPage"}) {
        GameRun page({.scene = "Selection_page"});
        ASSERT_TRUE(page.ok());
        page.runUntil(0.2);
        tap(page, next);
        EXPECT_EQ(page.engine().activeSceneName(), next);
    }
}

}  // namespace
}  // namespace toval::test
