/*
 * Plays the shop scenes from scripted or injected pointer input and checks what the player would
 * see and what is saved: prices, coins, bows, arrows and the turn of the ring. Most tests start a
 * GameRun, run it to a moment in game time and then read scene objects, prefs and log lines. What
 * is bought in the shop reaches a level or a later start through a store file, so tests of that
 * share one StoreFile between runs that follow each other. The ring tests send their own presses
 * through the app and compare yaw in degrees. The last test loads small scenes from JSON text
 * instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "support/game_fixture.h"
#include "support/game_run.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

// The prefs given here seed the run, while the store path names the file a later run can read them
// back from. Leave prefs out to start from what an earlier run saved.
GameRun::Setup shop(const std::string& input, const StoreFile& store, std::map<std::string, int> prefs = {}) {
    return {.scene = "allShop", .input = input, .prefs = std::move(prefs), .prefsPath = store.path()};
}

// Throwing on a missing object lets callers chain straight into get or ownActive, and the failure
// names the path that was not found.
SceneObject& at(GameRun& run, const std::string& path) {
    SceneObject* object = run.engine().findPath(path);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
}

// A 3D button can be pressed while its collider is on; its face shows that at full or half strength.
bool pressable(GameRun& run, const std::string& path) {
    SceneObject& button = at(run, path);
    const bool on = button.get<Collider>()->enabled();
    // The check sits in the helper, so a caller that only asks whether a button is on also proves
    // that its face agrees with its collider.
    EXPECT_EQ(button.get<MeshDrawer>()->color.a, on ? 1.0f : 0.5f) << path;
    return on;
}

// The angle comes back as the engine reports it: one step to the right reads as 300, not -60. A
// comparison near 0 may have to allow for the wrap to 360.
float ringYaw(GameRun& run) {
    return at(run, "Roller").localEuler().y;
}

TEST(Shop, ABalanceEqualToThePriceBuysTheSnowBowAndItStaysBought) {
    StoreFile store("snow");
    {
        // The inner block ends this run before the next one opens the same store. The balance is
        // exactly the price, 800, so a purchase rule that asked for more coins than the price
        // would fail here.
        GameRun run(shop("shop_buy_snow_bow.jsonl", store, {{"CoinsPref", 800}}));
        ASSERT_TRUE(run.ok());
        run.runUntil(1.4);
        EXPECT_NEAR(ringYaw(run), 60.0f, 0.1f);
        EXPECT_TRUE(at(run, "Roller/SnowBow/Bow2").ownActive());  // its details turned into view
        EXPECT_EQ(at(run, "Roller/SnowBow/Bow2/Price").get<Text3D>()->text, "800 COINS");
        EXPECT_FALSE(at(run, "Roller/GreenBow/Bow1").ownActive());
        EXPECT_TRUE(pressable(run, "Roller/SnowBow/Bow2/Buy"));
        // The lava bow costs 1200, more than the 800 coins held, so its button has to be off while
        // the snow bow's is on.
        EXPECT_FALSE(pressable(run, "Roller/LavaBow/Bow3/Buy"));
        EXPECT_FALSE(at(run, "Roller/SnowBow/Bow2/Select").ownActive());
        run.runUntil(2.0);
        EXPECT_EQ(run.prefs().getInt("Bow2"), 1);
        EXPECT_EQ(run.prefs().getInt("CoinsPref"), 0);
        EXPECT_FALSE(at(run, "Roller/SnowBow/Bow2/Buy").ownActive());
        EXPECT_TRUE(at(run, "Roller/SnowBow/Bow2/Select").ownActive());
        EXPECT_EQ(run.prefs().getInt("bowSelctionValue"), 0);  // bought, not selected
        EXPECT_EQ(at(run, "UI/TotalCoins").get<Label>()->text, "total coins - 0");
        EXPECT_EQ(at(run, "Roller/SnowBow/Bow2/Price").get<Text3D>()->text, "OWNED");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    // No prefs are passed this time, so the 1 read for Bow2 has to come from the file the first
    // run left.
    GameRun again(shop("shop_swipe_left.jsonl", store));
    ASSERT_TRUE(again.ok());
    again.runUntil(1.4);
    EXPECT_EQ(again.prefs().getInt("Bow2"), 1);
    EXPECT_EQ(again.prefs().getInt("CoinsPref"), 0);
    EXPECT_TRUE(at(again, "Roller/SnowBow/Bow2").ownActive());
    EXPECT_FALSE(at(again, "Roller/SnowBow/Bow2/Buy").ownActive());
    EXPECT_TRUE(at(again, "Roller/SnowBow/Bow2/Select").ownActive());
    EXPECT_EQ(at(again, "Roller/SnowBow/Bow2/Price").get<Text3D>()->text, "OWNED");
    EXPECT_EQ(at(again, "Roller/LavaBow/Bow3/Price").get<Text3D>()->text, "1200 COINS");
}

// One coin balance on the screen, in the corner as on every page; the sign over the ring names the shop.
TEST(Shop, ShowsTheCoinBalanceOnce) {
    GameRun run({.scene = "allShop", .prefs = {{"CoinsPref", 2437}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    // Both kinds of text are gathered into one list and compared whole, so a second place showing
    // the number fails, and so does the right number in other words.
    std::vector<std::string> showing;
    run.engine().forEach<Text3D>([&](Text3D& text) {
        if (text.text.find("2437") != std::string::npos) showing.push_back(text.text);
    });
    run.engine().forEach<Label>([&](Label& label) {
        if (label.text.find("2437") != std::string::npos) showing.push_back(label.text);
    });
    EXPECT_EQ(showing, std::vector<std::string>{"total coins - 2437"});
}

TEST(Shop, TheLavaBowBoughtAndSelectedIsTheBowAndArrowOfTheNextLevel) {
    StoreFile store("lava");
    {
        // 1250 coins less the price of 1200 leave the 50 checked below. The lava bow stands two
        // steps of 60 degrees round, hence the yaw of 120.
        GameRun run(shop("shop_buy_and_select_lava_bow.jsonl", store, {{"CoinsPref", 1250}}));
        ASSERT_TRUE(run.ok());
        run.runUntil(1.9);
        EXPECT_NEAR(ringYaw(run), 120.0f, 0.1f);
        EXPECT_TRUE(at(run, "Roller/GreenBow/Bow1/Selected").ownActive());
        run.runUntil(3.0);
        EXPECT_EQ(run.prefs().getInt("Bow3"), 1);
        EXPECT_EQ(run.prefs().getInt("CoinsPref"), 50);
        // The saved choice counts from 0: the green bow is 0, the snow bow 1 and the lava bow 2.
        EXPECT_EQ(run.prefs().getInt("bowSelctionValue"), 2);
        EXPECT_TRUE(run.logged("Btn Parent Name  Bow3"));
        EXPECT_TRUE(at(run, "Roller/LavaBow/Bow3/Selected").ownActive());
        EXPECT_FALSE(at(run, "Roller/GreenBow/Bow1/Selected").ownActive());
    }
    {
        // The cut scene and the level below get only the store path, so the choice made in the
        // shop can reach them through the file alone.
        GameRun cutScene({.scene = "GirlScene", .prefsPath = store.path()});
        ASSERT_TRUE(cutScene.ok());
        cutScene.runUntil(0.2);
        EXPECT_TRUE(at(cutScene, "Girl/Bow/LavaBow").ownActive());  // the archer holds it too
        EXPECT_FALSE(at(cutScene, "Girl/Bow/GreenBow").ownActive());
    }
    GameRun level({.scene = "T1", .input = "shot_hits_target.jsonl", .prefsPath = store.path()});
    ASSERT_TRUE(level.ok());
    level.runUntil(0.3);
    SceneObject& bow = at(level, "AimCamera/Bow");
    EXPECT_TRUE(bow.findChild("LavaBow")->ownActive());
    EXPECT_TRUE(bow.findChild("LavaArrow")->ownActive());
    for (const char* hidden : {"GreenBow", "SnowBow", "GreenArrow", "SnowArrow"})
        EXPECT_FALSE(bow.findChild(hidden)->ownActive()) << hidden;
    // At 0.3 s only the tween's goal is checked, as the bow may still be rising; its real height
    // is read at 1.2 s. The lava bow rests at -0.33, the green one at -0.37.
    EXPECT_FLOAT_EQ(bow.get<MoveTween>()->curve().to.y, -0.33f);
    level.runUntil(1.2);
    EXPECT_NEAR(bow.localPosition().y, -0.33f, 1e-4f);  // risen to the lava bow's height
    level.runUntil(2.1);
    // The loosed arrow is an object of its own, apart from the one on the bow, so its look is
    // checked separately. Its ice child is called FrozenArrow, where the bow's is SnowArrow.
    SceneObject* arrow = level.engine().find("Arrow");
    ASSERT_NE(arrow, nullptr) << level.allLines();
    EXPECT_TRUE(arrow->findChild("LavaArrow")->ownActive());
    EXPECT_FALSE(arrow->findChild("GreenArrow")->ownActive());
    EXPECT_FALSE(arrow->findChild("FrozenArrow")->ownActive());
}

TEST(Shop, AFirstStartShowsTheGreenBowWithItsArrowAndMarker) {
    // Neither run here gets prefs or a store path, so both show what the game falls back on when
    // nothing has been bought or chosen.
    GameRun shopRun({.scene = "allShop"});
    ASSERT_TRUE(shopRun.ok());
    shopRun.runUntil(0.5);
    EXPECT_TRUE(at(shopRun, "Roller/GreenBow/Bow1").ownActive());
    EXPECT_TRUE(at(shopRun, "Roller/GreenBow/Bow1/Selected").ownActive());
    EXPECT_TRUE(at(shopRun, "Roller/GreenBow/Bow1/Select").ownActive());  // the free bow's is always there
    EXPECT_FALSE(at(shopRun, "Roller/SnowBow/Bow2/Selected").ownActive());
    GameRun level({.scene = "T1"});
    ASSERT_TRUE(level.ok());
    level.runUntil(1.0);
    EXPECT_TRUE(at(level, "AimCamera/Bow/GreenBow").ownActive());
    EXPECT_TRUE(at(level, "AimCamera/Bow/GreenArrow").ownActive());
    EXPECT_FALSE(at(level, "AimCamera/Bow/LavaBow").ownActive());
    EXPECT_NEAR(at(level, "AimCamera/Bow").localPosition().y, -0.37f, 1e-4f);
}

TEST(Shop, TheFirstRunGiftIsPaidOnceAndNeverAgain) {
    StoreFile store("gift");
    {
        GameRun run({.scene = "mainPage", .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        EXPECT_EQ(run.prefs().getInt("CoinsPref"), 500);
        EXPECT_EQ(run.prefs().getInt("oneTime"), 1);
        // Emptying the purse makes a second gift visible: were it paid again, the next start would
        // read 500 instead of 0.
        run.prefs().setInt("CoinsPref", 0);  // all spent
    }
    GameRun again({.scene = "mainPage", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.runUntil(0.2);
    EXPECT_EQ(again.prefs().getInt("CoinsPref"), 0);
    EXPECT_EQ(again.prefs().getInt("oneTime"), 1);
}

TEST(Shop, ArrowPackThreeBoughtTwiceWaitsAsTwelveArrowsForTheNextLevel) {
    StoreFile store("arrows");
    {
        // Two purchases use up the 4000 coins and bring 12 arrows, 6 for each. The pack stands one
        // step to the right of the start, which reads as yaw 300.
        GameRun run(shop("shop_arrow_pack_3_twice.jsonl", store, {{"CoinsPref", 4000}}));
        ASSERT_TRUE(run.ok());
        run.runUntil(1.4);
        EXPECT_NEAR(ringYaw(run), 300.0f, 0.1f);
        EXPECT_TRUE(pressable(run, "Roller/Arrow3/Details/Buy"));
        run.runUntil(2.1);
        EXPECT_EQ(run.prefs().getInt("purchasedArrow"), 12);
        EXPECT_EQ(run.prefs().getInt("CoinsPref"), 0);
        // The log names the parent of the pressed button, here Details, so two lines mean that
        // both presses arrived.
        EXPECT_EQ(run.count("Btn Parent Name  Details"), 2u);
        EXPECT_FALSE(pressable(run, "Roller/Arrow3/Details/Buy"));  // the second purchase left too few coins
        size_t confirmations = 0;
        // The comparison adds 1 for a root object of that name and 0 for another. Each purchase
        // makes its own confirmation, and both must be gone by 4.2 s.
        for (SceneObject* object : run.engine().roots()) confirmations += object->name() == "PurchaseConfirmation";
        EXPECT_EQ(confirmations, 2u);
        run.runUntil(4.2);
        for (SceneObject* object : run.engine().roots()) EXPECT_NE(object->name(), "PurchaseConfirmation");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    // T1 allows 6 arrows; the 12 bought join them, and the first shot uses one.
    GameRun level({.scene = "T1", .input = "shot_hits_target.jsonl", .prefsPath = store.path()});
    ASSERT_TRUE(level.ok());
    level.runUntil(0.3);
    EXPECT_EQ(at(level, "UI/ControlStrip/ArrowsLeft").get<Label>()->text, "18");
    level.runUntil(4.0);
    EXPECT_EQ(at(level, "UI/ControlStrip/ArrowsLeft").get<Label>()->text, "17");
}

// Plays one press, move and lift at the run's present time, so calls can follow one another in a
// run.
void swipe(GameRun& run, Vec2 from, Vec2 to) {
    InputEvent event;
    event.kind = InputEvent::Kind::PointerDown;
    event.position = from;
    run.app().inject(event);
    // Time passes between press and move so that the press is taken in at its own position before
    // the pointer jumps.
    run.runUntil(run.runTime() + 0.05);
    event.kind = InputEvent::Kind::PointerMove;
    event.position = to;
    run.app().inject(event);
    event.kind = InputEvent::Kind::PointerUp;
    // The lift carries no position, so the end of the swipe is where the move before it put the
    // pointer.
    event.position.reset();
    run.app().inject(event);
    // The wait lets the ring come to rest, as callers read its yaw straight after the call.
    run.runUntil(run.runTime() + 0.6);
}

// The ring turns by the swipe's direction alone; within 30 degrees of an axis it is that way.
TEST(ShopRing, ASwipeTurnsTheRingOneItemOnlyWhenItIsLevelEnough) {
    struct Case {
        Vec2 from, to;
        const char* line;  // nothing for a swipe between the axes
        float yaw;
    };
    // y grows upward here: going from 300 to 600 is an up swipe. The first case moves by (200,
    // 50), about 14 degrees off level, and counts as right; (-200, 300) is about 34 degrees off
    // upright and 56 off level, so it is neither.
    const Case cases[] = {
        {{300, 300}, {500, 350}, "right swipe", 300.0f},  // about (0.97, 0.24)
        {{900, 450}, {500, 450}, "left swipe", 60.0f},
        {{500, 300}, {600, 600}, "up swipe", 0.0f},  // about (0.32, 0.95)
        {{600, 600}, {500, 300}, "down swipe", 0.0f},
        {{500, 300}, {300, 600}, nullptr, 0.0f},  // about (-0.55, 0.83): neither up nor left
        {{640, 360}, {640, 360}, nullptr, 0.0f},  // a tap is no swipe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no swipe");
        // A fresh run for each case puts the ring back at 0, so the yaw in the table is the whole
        // turn.
        GameRun run({.scene = "allShop"});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        swipe(run, c.from, c.to);
        size_t swipes = 0;
        // All four directions are summed, so a swipe that was told as two directions at once would
        // fail as well.
        for (const char* line : {"up swipe", "down swipe", "left swipe", "right swipe"}) swipes += run.count(line);
        EXPECT_EQ(swipes, c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_TRUE(run.logged(c.line));
        }
        // Takes the difference the short way round, between -180 and 180. A ring at 359.95 with 0
        // expected gives 899.95, which leaves 179.95 after fmod and -0.05 at the end, within the
        // tolerance; a plain comparison would see almost 360.
        EXPECT_NEAR(std::fmod(ringYaw(run) + 360.0f - c.yaw + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f);
    }
}

// A swipe that comes while the ring still turns from the last one steps on from the stand the ring was sent
// to, so every ring comes to rest on a stand, however quick the swipes.
TEST(ShopRing, QuickSwipesBringTheRingToRestOnAStand) {
    struct Case {
        std::string scene;
        std::string ring;
        float step;
    };
    const Case cases[] = {
        {"allShop", "Roller", 60.0f}, {"GunShop", "GunRing", 32.73f}, {"VehicleShop", "CarRing", 32.73f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameRun run({.scene = c.scene, .input = "shop_two_quick_swipes.jsonl"});
        ASSERT_TRUE(run.ok());
        run.runUntil(2.0);
        EXPECT_EQ(run.count("left swipe"), 2u);
        // The second step must count from the stand the first swipe aimed at: 60 + 60 = 120.
        // Counted from an angle passed on the way, say 25, the ring would rest at 85, between two
        // stands.
        EXPECT_NEAR(at(run, c.ring).localEuler().y, 2 * c.step, 0.05f);
        if (c.scene == "allShop") {
            EXPECT_TRUE(at(run, "Roller/LavaBow/Bow3").ownActive());  // its details turned into view
        }
    }
}

// A swipe needs a travel a player means, a share of the screen width the shop's scene states (0.05 of
// 1280 pixels): a tap on BUY that moves a little buys the bow in front and leaves the ring where it is, so
// SELECT then picks that bow.
TEST(ShopRing, ATapThatMovesALittleIsNoSwipe) {
    // 0.05 of 1280 is 64 pixels, so 63 falls just short and 64 itself already counts as a swipe.
    const struct {
        float travel;  // pixels to the right between press and lift
        bool swipe;
    } cases[] = {{2.0f, false}, {63.0f, false}, {64.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.travel);
        GameRun run({.scene = "allShop", .prefs = {{"CoinsPref", 2000}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        // This first swipe brings the snow bow to the front. The button is located only
        // afterwards, so the press below lands on that bow's BUY.
        swipe(run, {900, 450}, {500, 450});
        ASSERT_NEAR(ringYaw(run), 60.0f, 0.1f);
        const std::optional<Vec2> buy = uiOf(run.engine())->locate("Buy");
        ASSERT_TRUE(buy);
        swipe(run, *buy, *buy + Vec2(c.travel, 0.0f));
        EXPECT_EQ(run.prefs().getInt("Bow2"), 1);  // the snow bow is bought either way
        EXPECT_EQ(run.count("right swipe"), c.swipe ? 1u : 0u);
        // A right swipe undoes the left one, 60 back to 0; a tap leaves the ring at 60.
        EXPECT_NEAR(ringYaw(run), c.swipe ? 0.0f : 60.0f, 0.1f);
        // Only while the snow bow is still in front does SELECT belong to it, so the choice of 1
        // is checked just for the taps.
        if (!c.swipe) {
            run.press("Select");
            run.runUntil(run.runTime() + 0.3);
            EXPECT_EQ(run.prefs().getInt("bowSelctionValue"), 1);
        }
    }
}

TEST(ShopRing, SevenSwipesTurnTheRingOneWayRoundPastAFullCircle) {
    GameRun run({.scene = "allShop"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.2);
    float last = ringYaw(run);
    float turned = 0.0f;
    for (int i = 0; i < 7; ++i) {
        // The events are sent by hand because swipe() runs on for 0.6 s at once, while this test
        // has to look at the ring after each frame.
        InputEvent event;
        event.kind = InputEvent::Kind::PointerDown;
        event.position = Vec2(900, 450);
        run.app().inject(event);
        run.app().stepFrame();
        event.kind = InputEvent::Kind::PointerMove;
        event.position = Vec2(500, 450);
        run.app().inject(event);
        event.kind = InputEvent::Kind::PointerUp;
        event.position.reset();
        run.app().inject(event);
        for (int frame = 0; frame < 40; ++frame) {
            run.app().stepFrame();
            // The signed turn of one frame, the short way round. From 358 to 2 the sum is -356 +
            // 540 = 184, which gives 4; from 2 back to 358 it gives -4, so a turn the wrong way
            // shows as negative.
            const float step = std::fmod(ringYaw(run) - last + 540.0f, 360.0f) - 180.0f;
            EXPECT_GE(step, -0.01f) << "swipe " << i << ", frame " << frame;
            EXPECT_LE(step, 60.01f);
            // The yaw starts again at 360, so the steps are added up: seven swipes make 420, which
            // the yaw alone would show as 60.
            turned += step;
            last = ringYaw(run);
        }
    }
    EXPECT_NEAR(turned, 7 * 60.0f, 0.1f);
}

TEST(ShopRing, TheHouseLeavesForTheMenuAndHomeAndNextForTheMainAndModePages) {
    {
        GameRun run({.scene = "allShop"});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        // Names differ by case: "home" is the house that leads to the menu, "Home" below is
        // another button that leads to the main page. The log line "left" is expected from the
        // house alone.
        run.press("home");
        run.runUntil(0.5);
        EXPECT_TRUE(run.logged("left"));
        EXPECT_EQ(run.engine().activeSceneName(), "Menu");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    for (const auto& [button, scene] : {std::pair{"Home", "mainPage"}, std::pair{"Next", "modePage"}}) {
        GameRun run({.scene = "allShop"});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        run.press(button);
        run.runUntil(0.5);
        EXPECT_EQ(run.engine().activeSceneName(), scene);
        EXPECT_FALSE(run.logged("left"));
    }
}

TEST(ShopRoad, TheMainPageAndTheResultDialogLeadIntoTheShop) {
    // One recording plays both ways: the run is in the shop at 1.0 s and back on the main page at
    // 2.0 s.
    GameRun menu({.scene = "mainPage", .input = "shop_from_the_main_page_and_home.jsonl"});
    ASSERT_TRUE(menu.ok());
    menu.runUntil(1.0);
    EXPECT_EQ(menu.engine().activeSceneName(), "allShop");
    menu.runUntil(2.0);
    EXPECT_EQ(menu.engine().activeSceneName(), "mainPage");
    EXPECT_TRUE(menu.errors().empty()) << menu.allLines();

    GameRun level({.scene = "T1"});
    ASSERT_TRUE(level.ok());
    level.runUntil(0.5);
    level.press("PauseBtn");
    level.runUntil(2.0);
    level.press("ShopBtn");
    level.runUntil(2.5);
    EXPECT_EQ(level.engine().activeSceneName(), "allShop");
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ShowDetailsTest : public GameFixture {};

// A stand carried through the volume in front; only a stand of the ring shows its details and fades in.
TEST_F(ShowDetailsTest, OnlyAnItemOfTheRingShowsItsDetailsWhileItIsInTheVolume) {
    struct Case {
        std::string holder;  // the stand's parent, or "" for none
        bool shows;
    };
    for (const Case& c : {Case{"Roller", true}, Case{"Shelf", false}, Case{"", false}}) {
        SCOPED_TRACE(c.holder.empty() ? "no parent" : c.holder);
        // The stand starts faint, with Info off and a fade that does not play by itself, so a
        // change in either comes from passing through the volume.
        const std::string stand = R"({"name": "Stand", "position": [-3, 0, 0], "components": [
            {"class": "Collider", "shape": "box", "size": [0.5, 0.5, 0.5]}, {"class": "MeshDrawer", "color": [1, 1, 1, 0.2]},
            {"class": "FadeTween", "from": 0.2, "to": 1, "duration": 0.1, "playOnStart": false}],
            "children": [{"name": "Info", "active": false}]})";
        const std::string placed =
            c.holder.empty() ? stand : R"({"name": ")" + c.holder + R"(", "children": [)" + stand + "]}";
        ASSERT_TRUE(load(R"({"objects": [
            {"name": "Volume", "components": [{"class": "RigidBody", "isKinematic": true, "useGravity": false},
                {"class": "Collider", "shape": "box", "size": [1, 1, 1], "isTrigger": true}, {"class": "ShowDetails"}]},
            )" + placed + "]}"));
        // The log runs on through the three cases, so lines are counted from here. One more is
        // expected in every case, even for a stand whose details stay hidden.
        const size_t leftBefore = linesStartingWith("NAMEEEEEEEEEEEEEEEEEEEE::::::::::Stand").size();
        SceneObject* item = engine().find("Stand");
        SceneObject* info = item->child(0);
        bool shownInside = false;
        // Carries the stand from x = -3 to 3 in steps of 0.1. The boxes reach 0.5 and 0.25 from
        // their centres, so they overlap while x is within 0.75 of the middle, about frames 23 to
        // 37. Frame 35, at x = 0.5, is still inside and late enough for the 0.1 s fade to have
        // ended.
        for (int frame = 0; frame <= 60; ++frame) {
            item->setPosition({-3.0f + 0.1f * float(frame), 0, 0});
            frames(1);
            if (frame == 35) {
                shownInside = info->ownActive();
                EXPECT_EQ(item->get<MeshDrawer>()->color.a, c.shows ? 1.0f : 0.2f);
            }
        }
        EXPECT_EQ(shownInside, c.shows);
        // By the last frame the stand is well out of the volume, so the details must be off and
        // the colour back at its faint 0.2.
        EXPECT_FALSE(info->ownActive());
        EXPECT_EQ(item->get<MeshDrawer>()->color.a, 0.2f);
        EXPECT_EQ(linesStartingWith("NAMEEEEEEEEEEEEEEEEEEEE::::::::::Stand").size(), leftBefore + 1);
    }
}

}  // namespace
}  // namespace toval::test
