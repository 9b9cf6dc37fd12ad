/*
 * Runs the advert manager against simulated AdMob and MAX networks and checks what is requested,
 * shown and logged. A test first sets how each network answers with start(), then loads a scene
 * holding the manager, then steps frames until the delayed answers arrive. AdMob is asked first,
 * MAX only after AdMob has failed, and an advert appears only if showInterstitial() finds one
 * ready. Load counts run on from the start of the services, so the expected numbers are totals,
 * not steps. The last test leaves start() out to see the manager without networks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/ui/ui_system.h"
#include "services/InterstitialAdsManager_NEW.h"
#include "services_fixture.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;
using Manager = InterstitialAdsManager_NEW;

// Holds nothing but the manager, so an advert found later cannot have come from the scene itself.
constexpr const char* kManagerScene =
    R"({"objects": [{"name": "AdsManager", "components": [{"class": "InterstitialAdsManager_NEW"}]}]})";

// In seconds. At 60 frames a second runSeconds turns this into 6 frames: 0.1 * 60 less a small
// margin, rounded up.
constexpr float kLoadDelay = 0.1f;

// Keeps the settings the services were started with, so that a test can compare ids and keys with
// them instead of repeating their text.
class AdsManagerTest : public ServicesTest {
protected:
    // Both networks answer loads after kLoadDelay unless told otherwise.
    void start(AdFill admobFill, AdFill maxFill, float admobDelay = kLoadDelay) {
        // Ids and keys stay the shipped ones; only the simulated behaviour of the two networks is
        // replaced. Must run before the scene is loaded, or the manager finds no networks.
        settings_ = shippedSettings();
        settings_.admob.simulation = {admobFill, 0, admobDelay};
        settings_.max.simulation = {maxFill, 0, kLoadDelay};
        startServices(settings_);
    }
    // Null until a scene with the manager is loaded, and again once that object is destroyed.
    Manager* manager() const { return Manager::_Interstitial_Ads_Manager.get(); }
    // Null is how the tests tell that no advert is on the screen.
    SceneObject* advert() const { return engine_->find("HouseAdvert"); }
    // The words on the advert, all its lines together.
    std::string advertWords() const {
        // Gathers depth first, a parent's text before its children's. The line break after each
        // label keeps the ends of two labels from joining into a word that neither contains. The
        // result is empty when no advert is up, so a test that looks for an absent word has to
        // assert advert() first.
        std::string words;
        std::function<void(const SceneObject&)> gather = [&](const SceneObject& object) {
            if (const Label* label = object.get<Label>()) words += label->text + "\n";
            for (const SceneObject* child : object.children()) gather(*child);
        };
        if (advert()) gather(*advert());
        return words;
    }

    Settings settings_;
};

// Loading the scene only fills in the MAX unit id. The first frame does the rest, and the answer
// to its request comes six frames later.
TEST_F(AdsManagerTest, FirstFrameStartsBothNetworksAndRequestsOneChildDirectedAdmobAdvert) {
    start(AdFill::Always, AdFill::Always);
    ASSERT_TRUE(load(kManagerScene));
    ASSERT_TRUE(manager());
    EXPECT_EQ(manager()->Applovin_adUnitId, settings_.max.interstitialId);
    EXPECT_EQ(admob().initializeCalls(), 0);  // all of it waits for the first frame
    EXPECT_EQ(max().initializeCalls(), 0);

    frames(1);
    EXPECT_EQ(manager()->Admob_interstitialAdId, settings_.admob.interstitialId);
    EXPECT_EQ(admob().initializeCalls(), 1);
    EXPECT_EQ(max().sdkKey(), settings_.max.sdkKey);
    EXPECT_EQ(max().userId(), "USER_ID");
    EXPECT_EQ(max().initializeCalls(), 1);
    EXPECT_EQ(admob().requestConfiguration().tagForChildDirectedTreatment, TagForChildDirectedTreatment::True);
    EXPECT_EQ(admob().loadsStarted(), 1);
    ASSERT_TRUE(manager()->interstitial);
    EXPECT_EQ(manager()->interstitial->adUnitId(), settings_.admob.interstitialId);
    EXPECT_EQ(max().loadsStarted(), 0);  // MAX waits for an AdMob failure

    // Comparing the whole log also proves that nothing else was written on the way.
    runSeconds(kLoadDelay);
    EXPECT_EQ(lines(), Lines{"HandleAdLoaded event received"});
    EXPECT_TRUE(manager()->interstitial->isLoaded());
}

TEST_F(AdsManagerTest, AdvertsLoadInRealTimeWhileTheGameIsPaused) {
    start(AdFill::Always, AdFill::Always);
    ASSERT_TRUE(load(kManagerScene));
    // Stopped before the first frame, so start, request and answer all happen at time scale zero.
    // A delay counted in scaled time would never end.
    engine().time().setTimeScale(0.0f);
    // Seven frames: one in which the manager starts and asks, then six for the delay.
    runSeconds(kLoadDelay + 1.0f / 60.0f);
    EXPECT_TRUE(logged("HandleAdLoaded event received"));
}

// The two scenes are loaded one after the other, so the first manager has to survive the change of
// page as well as the arrival of a rival.
TEST_F(AdsManagerTest, ASecondManagerDestroysItselfOnLoadAndTheFirstStaysTheOne) {
    start(AdFill::Always, AdFill::Always);
    ASSERT_TRUE(load(kManagerScene, "mainPage"));
    frames(2);
    Manager* first = manager();
    ASSERT_TRUE(load(R"({"objects": [{"name": "AdsManagerCopy", "components": [
        {"class": "InterstitialAdsManager_NEW"}]}]})",
                     "modePage"));
    // Checked with no frame in between: the copy must be gone when the load returns, before it
    // could start the networks again.
    EXPECT_EQ(manager(), first);
    EXPECT_EQ(engine().find("AdsManagerCopy"), nullptr);
    ASSERT_TRUE(engine().find("AdsManager"));  // kept across the load
    // Ten times the load delay, enough for a stray second request to be made and answered.
    runSeconds(1.0f);
    EXPECT_EQ(admob().initializeCalls(), 1);
    EXPECT_EQ(max().initializeCalls(), 1);
    EXPECT_EQ(admob().loadsStarted(), 1);
    EXPECT_EQ(lines(), Lines{"HandleAdLoaded event received"});
}

TEST_F(AdsManagerTest, AnAdmobAdvertShownAndClosedRequestsTheNextAtOnce) {
    start(AdFill::Always, AdFill::Always);
    ASSERT_TRUE(load(kManagerScene));
    runSeconds(kLoadDelay + 1.0f / 60.0f);
    ASSERT_TRUE(logged("HandleAdLoaded event received"));
    // Held from before the showing, to tell a new request from the old one after the close.
    const auto shown = manager()->interstitial;

    manager()->showInterstitial();
    ASSERT_TRUE(advert());
    // Our own advert on the screen; which network showed it only the log says.
    EXPECT_EQ(advertWords().find("AdMob"), std::string::npos) << advertWords();
    EXPECT_TRUE(logged("house advert shown for AdMob"));
    EXPECT_FALSE(shown->isLoaded());  // an interstitial shows once
    frames(1);
    EXPECT_TRUE(logged("HandleAdOpened event received"));

    // The play button loads the next page in the same frame as it asks for the advert.
    ASSERT_TRUE(load(R"({"objects": []})", "modePage"));
    ASSERT_TRUE(advert());
    tap("AdCloseBtn");
    EXPECT_EQ(lines(), (Lines{"HandleAdLoaded event received", "house advert shown for AdMob",
                              "HandleAdOpened event received", "HandleAdClosed event received"}));
    // Closing is what triggers the second request; the test waits for nothing else before counting
    // it.
    EXPECT_EQ(admob().loadsStarted(), 2);
    EXPECT_NE(manager()->interstitial, shown);
    EXPECT_EQ(advert(), nullptr);
    runSeconds(kLoadDelay);
    EXPECT_EQ(linesStartingWith("HandleAdLoaded").size(), 2u);
}

// AdMob never fills here, so an advert on the screen can only be the fallback. The button and its
// probe lie under the advert to show who receives a press.
TEST_F(AdsManagerTest, AnAdmobFailureLoadsMaxWhichShowsAndReloadsAfterItIsHidden) {
    start(AdFill::Never, AdFill::Always);
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "AdsManager", "components": [{"class": "InterstitialAdsManager_NEW"}]},
        {"name": "Menu", "components": [{"class": "Probe", "label": "menu", "logFrames": false}]},
        {"name": "PlayBtn", "components": [{"class": "Sprite", "sprite": "Button", "size": [200, 80]},
                                           {"class": "Button", "target": "Menu", "operation": "whoPressed"}]}]})"));
    frames(1);
    // The two delays follow each other: MAX is asked only when AdMob's failure arrives, and then
    // needs a delay of its own before it is ready.
    runSeconds(kLoadDelay);
    EXPECT_EQ(max().loadsStarted(), 1);
    runSeconds(kLoadDelay);
    const std::string& unit = settings_.max.interstitialId;
    ASSERT_TRUE(max().isInterstitialReady(unit));

    manager()->showInterstitial();
    ASSERT_TRUE(advert());
    EXPECT_EQ(advertWords().find("AppLovin"), std::string::npos) << advertWords();
    EXPECT_TRUE(logged("house advert shown for AppLovin MAX"));
    EXPECT_EQ(admob().loadsStarted(), 1);  // the fallback was shown, AdMob not asked again
    tapOver("PlayBtn");                    // under the advert: the advert takes the press
    EXPECT_TRUE(linesStartingWith("menu pressed").empty());

    tap("AdCloseBtn");
    EXPECT_EQ(advert(), nullptr);
    EXPECT_EQ(max().loadsStarted(), 2);  // hidden: the next one loads
    runSeconds(kLoadDelay);
    EXPECT_TRUE(max().isInterstitialReady(unit));
    // The HandleAd lines belong to the AdMob adverts; a full MAX cycle writes none of them.
    EXPECT_TRUE(linesStartingWith("HandleAd").empty());

    tap("PlayBtn");  // with the advert gone the game's button works again
    EXPECT_EQ(linesStartingWith("menu pressed").size(), 1u);
}

// Size in pixels.
struct Screen {
    int width, height;
};

class AdvertScreenTest : public AdsManagerTest, public ::testing::WithParamInterface<Screen> {};

// On any screen, upright ones too, the advert covers the whole screen, takes the presses anywhere on it, and
// its close button keeps its corner, 110 units in from the right edge and 60 down from the top.
TEST_P(AdvertScreenTest, TheAdvertCoversTheScreenAndKeepsItsCloseButtonInTheCorner) {
    const auto [width, height] = GetParam();
    // Set before the services and the scene, so that the advert is laid out for this size from the
    // beginning.
    engine().setScreenSize(width, height);
    start(AdFill::Always, AdFill::Always);
    ASSERT_TRUE(load(kManagerScene));
    runSeconds(kLoadDelay + 1.0f / 60.0f);
    manager()->showInterstitial();
    ASSERT_TRUE(advert());
    // The shorter side spans kUiShorterSide units whichever way the screen is held, so 1280x720
    // and 720x1280 share one scale.
    const float pixelsPerUnit = float(std::min(width, height)) / kUiShorterSide;
    const Vec2 covered = advert()->get<Button>()->area() * pixelsPerUnit;
    EXPECT_NEAR(covered.x, float(width), 1e-2f);
    EXPECT_NEAR(covered.y, float(height), 1e-2f);
    const std::optional<Vec2> close = uiOf(engine())->locate("AdCloseBtn");
    ASSERT_TRUE(close);
    // Positions are in pixels with y growing upwards, so the distance from the top is taken off
    // the height.
    EXPECT_NEAR(close->x, float(width) - 110 * pixelsPerUnit, 1e-2f);
    EXPECT_NEAR(close->y, float(height) - 60 * pixelsPerUnit, 1e-2f);
    tap("AdCloseBtn");
    EXPECT_EQ(advert(), nullptr);
}

// Wide 16:9, wider 20:9, squarer 4:3 and an upright 9:16. The generated names, such as 1280x720,
// use only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Screens, AdvertScreenTest,
                         ::testing::Values(Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}, Screen{720, 1280}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(AdsManagerTest, AMaxFailureEndsItsCycleUntilTheNextAdmobFailureWhichSubscribesNoSecondTime) {
    start(AdFill::Never, AdFill::Never);
    ASSERT_TRUE(load(kManagerScene));
    frames(1);
    runSeconds(2 * kLoadDelay);  // AdMob fails, then MAX fails
    EXPECT_EQ(max().loadsStarted(), 1);
    runSeconds(1.0f);
    EXPECT_EQ(max().loadsStarted(), 1);  // no retry of its own

    // Starts the second cycle: AdMob's second failure leads to MAX's second load, giving two loads
    // each.
    manager()->showInterstitial();  // nothing ready: AdMob again, which fails again
    runSeconds(kLoadDelay);
    EXPECT_EQ(admob().loadsStarted(), 2);
    EXPECT_EQ(max().loadsStarted(), 2);
    const MaxInterstitialEvents& events = max().interstitial;
    // Two failures have passed by now. If each had subscribed again, the counts would be 2 and one
    // MAX event would be handled twice.
    for (size_t count : {events.onAdLoadedEvent.subscribers(), events.onAdLoadFailedEvent.subscribers(),
                         events.onAdDisplayedEvent.subscribers(), events.onAdClickedEvent.subscribers(),
                         events.onAdHiddenEvent.subscribers(), events.onAdDisplayFailedEvent.subscribers()})
        EXPECT_EQ(count, 1u);
}

TEST_F(AdsManagerTest, WithNothingReadyNothingIsShownAndANewAdmobRequestReplacesTheHeldOne) {
    // Five seconds outlasts the few frames run here, so no AdMob request is answered during the
    // test.
    start(AdFill::Always, AdFill::Always, /*admobDelay=*/5.0f);
    ASSERT_TRUE(load(kManagerScene));
    manager()->showInterstitial();  // before its first frame: nothing loaded, so it asks
    EXPECT_EQ(admob().loadsStarted(), 1);
    // The manager's first frame asks regardless of the earlier call, which makes the second
    // request.
    frames(2);
    EXPECT_EQ(admob().loadsStarted(), 2);
    const auto held = manager()->interstitial;

    manager()->showInterstitial();
    frames(1);
    EXPECT_EQ(advert(), nullptr);
    EXPECT_EQ(admob().loadsStarted(), 3);
    EXPECT_NE(manager()->interstitial, held);
    // An unanswered request is not a failure, so the fallback stays untouched.
    EXPECT_EQ(max().loadsStarted(), 0);
    EXPECT_TRUE(lines().empty());
}

// start() is not called, so the engine has no advert system; the manager must still load, run and
// accept a show call.
TEST_F(AdsManagerTest, WithoutAdvertNetworksTheManagerDoesNothing) {
    EXPECT_FALSE(Manager::_Interstitial_Ads_Manager);  // a new run starts without one
    ASSERT_TRUE(load(kManagerScene));
    frames(2);
    ASSERT_TRUE(manager());
    manager()->showInterstitial();
    frames(2);
    EXPECT_EQ(manager()->interstitial, nullptr);
    EXPECT_EQ(advert(), nullptr);
    EXPECT_TRUE(lines().empty());

    engine().destroy(engine().find("AdsManager"));
    EXPECT_FALSE(Manager::_Interstitial_Ads_Manager);  // gone from the moment it is destroyed
}

}  // namespace
}  // namespace toval::test
