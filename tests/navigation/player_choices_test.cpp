// The player's own settings and records through the real input path: the aim speed and the ring style set
// on the main page and used by the levels, the best stars of a level raised only by a better win, the mode
// cards' counts, and the reset page clearing all of it.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/keys/player_keys.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "scoring/best_result.h"
#include "support/aimed_shots.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

using playerKeys::bestStarsKey;
using playerKeys::kAimSpeedPercent;
using playerKeys::kRingStyle;

std::string labelText(GameRun& run, const std::string& path) {
    const SceneObject* object = run.engine().findPath(path);
    const Label* label = object ? object->get<Label>() : nullptr;
    return label ? label->text : "(no label at " + path + ")";
}

TEST(PlayerChoices, TheMainPageStoresTheAimSpeedAndTheRingStyle) {
    GameRun run({.scene = "mainPage", .input = "aim_faster_twice_clear_rings.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    EXPECT_EQ(labelText(run, "PlayerChoices/AimSpeed"), "AIM 1x");
    EXPECT_EQ(labelText(run, "PlayerChoices/RingStyleBtn/Text"), "RINGS: CLASSIC");
    run.runUntil(1.1);
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 150);
    EXPECT_EQ(labelText(run, "PlayerChoices/AimSpeed"), "AIM 1.5x");
    run.runUntil(2.0);
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 200);
    EXPECT_EQ(labelText(run, "PlayerChoices/AimSpeed"), "AIM 2x");
    EXPECT_EQ(run.prefs().getInt(kRingStyle), playerKeys::kRingStyleClear);
    EXPECT_EQ(labelText(run, "PlayerChoices/RingStyleBtn/Text"), "RINGS: CLEAR");
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

TEST(PlayerChoices, TheAimSpeedStepsStopAtHalfAndTwice) {
    GameRun run({.scene = "mainPage", .prefs = {{kAimSpeedPercent, 75}}});
    ASSERT_TRUE(run.ok());
    for (int i = 0; i < 3; ++i) {
        run.press("AimSlowerBtn");
        run.runUntil(run.runTime() + 0.2);
    }
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 50);
    EXPECT_EQ(labelText(run, "PlayerChoices/AimSpeed"), "AIM 0.5x");
    for (int i = 0; i < 6; ++i) {
        run.press("AimFasterBtn");
        run.runUntil(run.runTime() + 0.2);
    }
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 200);
}

// How far the same drag turns the aiming camera about the vertical, in degrees.
float yawTurnedByTheDrag(std::map<std::string, int> prefs, std::vector<std::string>* errors = nullptr) {
    GameRun run({.scene = "archery", .input = "drag_right_100px.jsonl", .prefs = std::move(prefs)});
    EXPECT_TRUE(run.ok());
    run.runUntil(0.9);
    const Vec3 before = run.engine().findPath("AimCamera")->forward();
    run.runUntil(1.6);
    const Vec3 after = run.engine().findPath("AimCamera")->forward();
    if (errors) *errors = run.errors();
    return glm::degrees(std::abs(std::atan2(after.x, after.z) - std::atan2(before.x, before.z)));
}

TEST(PlayerChoices, TheStoredAimSpeedScalesTheLevelsOwnDragSpeed) {
    const float levelsOwn = yawTurnedByTheDrag({});
    EXPECT_GT(levelsOwn, 5.0f);
    EXPECT_NEAR(yawTurnedByTheDrag({{kAimSpeedPercent, 100}}), levelsOwn, 0.01f);
    EXPECT_NEAR(yawTurnedByTheDrag({{kAimSpeedPercent, 200}}), 2.0f * levelsOwn, 0.02f);
    EXPECT_NEAR(yawTurnedByTheDrag({{kAimSpeedPercent, 50}}), 0.5f * levelsOwn, 0.01f);

    std::vector<std::string> errors;
    EXPECT_NEAR(yawTurnedByTheDrag({{kAimSpeedPercent, 130}}, &errors), levelsOwn, 0.01f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"aimSpeedPercent\": 130 is not an aim speed step"), std::string::npos) << errors[0];
}

TEST(PlayerChoices, TheRingTargetsWearTheStoredFace) {
    for (const auto& [style, texture] : {std::pair{0, "target"}, std::pair{1, "target_clear"}}) {
        GameRun run({.scene = "T1", .prefs = {{kRingStyle, style}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.2);
        int faces = 0;
        run.engine().forEach<MeshDrawer>([&](MeshDrawer& drawer) {
            if (drawer.sceneObject().name() != "Face" || !drawer.sceneObject().parent() ||
                drawer.sceneObject().parent()->name() != "ArcheryTarget")
                return;
            ++faces;
            EXPECT_EQ(drawer.texture, texture);
        });
        EXPECT_GT(faces, 0);
    }
}

// Wins T95 (50 points within 3 arrows) with these shots; returns the stored best stars afterwards.
int bestAfterWinning(std::vector<AimedShots::Aim> shots, std::map<std::string, int> prefs = {}) {
    GameRun run({.scene = "T95", .prefs = std::move(prefs), .sceneFolder = "navigation/scenes"});
    EXPECT_TRUE(run.ok());
    const size_t count = shots.size();
    auto driver = std::make_unique<AimedShots>(std::move(shots));
    AimedShots& aimed = *driver;
    run.app().setDriver(std::move(driver));
    while (run.runTime() < 40.0 && !run.logged("******LEVEL COMPLETED*********")) run.runUntil(run.runTime() + 0.5);
    EXPECT_EQ(aimed.fired(), int(count));
    EXPECT_TRUE(run.logged("******LEVEL COMPLETED*********")) << run.allLines();
    return run.prefs().getInt(bestStarsKey("T95"));
}

TEST(BestResult, ABetterWinRaisesTheStarsAndAWorseOneLeavesThem) {
    const AimedShots::Aim gold{"ArcheryTarget", {0, 0.05f, 0}};
    const AimedShots::Aim whiteTop{"ArcheryTarget", {0, 0.87f, 0}};  // 10 points
    const AimedShots::Aim whiteLeft{"ArcheryTarget", {0, 0, 0.87f}};
    EXPECT_EQ(bestAfterWinning({gold}), 3);                                                   // two arrows left
    EXPECT_EQ(bestAfterWinning({whiteTop, gold}), 2);                                         // one left
    EXPECT_EQ(bestAfterWinning({whiteTop, whiteLeft, gold}, {{bestStarsKey("T95"), 2}}), 2);  // none left: worse
    EXPECT_EQ(bestAfterWinning({gold}, {{bestStarsKey("T95"), 2}}), 3);
}

TEST(BestResult, StarsOfAWin) {
    EXPECT_EQ(starsForArrowsLeft(0), 1);
    EXPECT_EQ(starsForArrowsLeft(1), 2);
    EXPECT_EQ(starsForArrowsLeft(5), 3);
    EXPECT_EQ(starsForTimeLeft(31, 60), 3);
    EXPECT_EQ(starsForTimeLeft(30, 60), 2);
    EXPECT_EQ(starsForTimeLeft(15, 60), 1);
    EXPECT_EQ(starsForTimeLeft(0, 0), 1);
}

int litStars(GameRun& run, const std::string& button) {
    int lit = 0;
    for (int i = 1; i <= kMostStars; ++i) {
        const SceneObject* star = run.engine().findPath("UI/" + button + "/Star" + std::to_string(i));
        EXPECT_NE(star, nullptr) << button;
        if (star && star->get<Sprite>()->color.a == 1.0f) ++lit;
    }
    return lit;
}

TEST(BestResult, TheLevelPagesShowTheStarsAndTheModePageTheWins) {
    GameRun page({.scene = "targetLevelPage",
                  .prefs = {{bestStarsKey("T1"), 3}, {bestStarsKey("T2"), 1}, {bestStarsKey("T4"), 7}}});
    ASSERT_TRUE(page.ok());
    page.runUntil(0.2);
    EXPECT_EQ(litStars(page, "T1"), 3);
    EXPECT_EQ(litStars(page, "T2"), 1);
    EXPECT_EQ(litStars(page, "T3"), 0);
    EXPECT_EQ(litStars(page, "T4"), 0);  // a stored best out of range counts as none
    EXPECT_EQ(page.engine().findPath("UI/BackBtn/Star1"), nullptr);

    GameRun modes({.scene = "modePage",
                   .prefs = {{bestStarsKey("T1"), 3}, {bestStarsKey("T2"), 1}, {bestStarsKey("L8"), 2}}});
    ASSERT_TRUE(modes.ok());
    modes.runUntil(0.2);
    EXPECT_EQ(labelText(modes, "UI/Cards/TargetMode/WonCount"), "2/15");
    EXPECT_EQ(labelText(modes, "UI/Cards/RescueMode/WonCount"), "1/8");
    EXPECT_EQ(labelText(modes, "UI/Cards/ArcadeMode/WonCount"), "0/15");
}

TEST(BestResult, TheResetPageClearsTheStarsAndThePlayersChoices) {
    GameRun run({.scene = "resetPage",
                 .input = "reset_yes.jsonl",
                 .prefs = {{bestStarsKey("T3"), 2}, {kAimSpeedPercent, 200}, {kRingStyle, 1}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.5);
    EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
    EXPECT_EQ(run.prefs().getInt(bestStarsKey("T3")), 0);
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 0);
    EXPECT_EQ(run.prefs().getInt(kRingStyle), 0);
    EXPECT_EQ(labelText(run, "PlayerChoices/AimSpeed"), "AIM 1x");
}

}  // namespace
}  // namespace toval::test
