// The player's own settings and records through the real input path: the aim speed, the ring style and the
// skill level set on the main page and used by the levels, the best stars of a level raised only by a better win, the
// mode cards' counts, and the reset page clearing all of it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "navigation/keys/keys.h"
#include "navigation/keys/player_keys.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "scoring/best_result.h"
#include "shot/LevelWind.h"
#include "support/aimed_shots.h"
#include "support/game_run.h"
#include "support/temp_file.h"
#include "targets/RingFaceStyle.h"

namespace toval::test {
namespace {

using playerKeys::bestStarsKey;
using playerKeys::kAimSpeedPercent;
using playerKeys::kRingStyle;

// A missing object or label gives a text with the path in it, so a failed comparison says what was
// not found instead of crashing.
std::string labelText(GameRun& run, const std::string& path) {
    const SceneObject* object = run.engine().findPath(path);
    const Label* label = object ? object->get<Label>() : nullptr;
    return label ? label->text : "(no label at " + path + ")";
}

constexpr const char* kAimLabel = "UI/SettingPanel/PlayerChoices/AimSpeed";
constexpr const char* kRingLabel = "UI/SettingPanel/PlayerChoices/RingStyleBtn/Text";
// The level's number and its name are separate labels; the skill test joins them with a space to
// check both at once.
constexpr const char* kSkillLabel = "UI/SettingPanel/PlayerChoices/SkillLevel";
constexpr const char* kSkillNameLabel = "UI/SettingPanel/PlayerChoices/SkillName";

// The settings panel opened on the main page with the store in a file, as a player who restarts keeps it.
TEST(PlayerChoices, TheSettingsPanelStoresTheAimSpeedAndTheRingStyleAcrossARestart) {
    // The store file is declared outside the block so that it outlives the first run, which ends
    // at the closing brace before the second opens the same file.
    const StoreFile store("player_choices");
    {
        GameRun run({.scene = "mainPage", .input = "aim_faster_twice_clear_rings.jsonl", .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        // The stops fall around the script's presses: 0.9 s is before the first, 1.1 s after one
        // step from 100 to 150, and 2.0 s after the step to 200 and the change of rings.
        run.runUntil(0.9);
        EXPECT_EQ(labelText(run, kAimLabel), "1x");
        EXPECT_EQ(labelText(run, kRingLabel), "CLASSIC");
        run.runUntil(1.1);
        EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 150);
        EXPECT_EQ(labelText(run, kAimLabel), "1.5x");
        run.runUntil(2.0);
        EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 200);
        EXPECT_EQ(labelText(run, kAimLabel), "2x");
        EXPECT_EQ(run.prefs().getInt(kRingStyle), playerKeys::kRingStyleClear);
        EXPECT_EQ(labelText(run, kRingLabel), "COLOUR-SAFE");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    // This run has no input script and no values of its own, so what the labels show can only come
    // from the file.
    GameRun again({.scene = "mainPage", .prefsPath = store.path()});
    ASSERT_TRUE(again.ok());
    again.press("SettingsBtn");
    again.runUntil(0.3);
    EXPECT_EQ(labelText(again, kAimLabel), "2x");
    EXPECT_EQ(labelText(again, kRingLabel), "COLOUR-SAFE");
}

// Starts at 75 and presses on at both ends: the speed must stay at 50 and then at 200, neither
// running past nor wrapping round to the other end.
TEST(PlayerChoices, TheAimSpeedStepsStopAtHalfAndTwice) {
    GameRun run({.scene = "mainPage", .prefs = {{kAimSpeedPercent, 75}}});
    ASSERT_TRUE(run.ok());
    run.press("SettingsBtn");
    run.runUntil(0.2);
    EXPECT_EQ(labelText(run, kAimLabel), "0.75x");
    for (int i = 0; i < 3; ++i) {
        run.press("AimSlowerBtn");
        // runUntil takes a moment of the run, not a length of time, so each press is given its own
        // 0.2 s by adding to the present time.
        run.runUntil(run.runTime() + 0.2);
    }
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 50);
    EXPECT_EQ(labelText(run, kAimLabel), "0.5x");
    for (int i = 0; i < 6; ++i) {
        run.press("AimFasterBtn");
        run.runUntil(run.runTime() + 0.2);
    }
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 200);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// The skill level steps through the six cubes' levels on the settings panel, held at both ends, and the
// level played next blows the wind of the level chosen.
TEST(PlayerChoices, TheSkillLevelStepsFromOneToSixAndTheNextLevelPlaysAtIt) {
    const StoreFile store("player_skill");
    {
        GameRun run({.scene = "mainPage", .prefsPath = store.path()});
        ASSERT_TRUE(run.ok());
        run.press("SettingsBtn");
        run.runUntil(0.2);
        // Nothing is stored yet, so this is also the check that a new player starts at level 1.
        EXPECT_EQ(labelText(run, kSkillLabel) + " " + labelText(run, kSkillNameLabel), "1 Sheriff of Nottingham");
        run.press("SkillLowerBtn");
        run.runUntil(run.runTime() + 0.2);
        EXPECT_EQ(run.prefs().getInt(playerKeys::kSkillLevel), 1);
        // Five presses take level 1 to 6; the two left over must change nothing.
        for (int i = 0; i < 7; ++i) {
            run.press("SkillHigherBtn");
            run.runUntil(run.runTime() + 0.2);
        }
        EXPECT_EQ(run.prefs().getInt(playerKeys::kSkillLevel), 6);
        EXPECT_EQ(labelText(run, kSkillLabel) + " " + labelText(run, kSkillNameLabel), "6 Robin Hood");
        run.press("SkillLowerBtn");
        run.runUntil(run.runTime() + 0.2);
        EXPECT_EQ(labelText(run, kSkillLabel) + " " + labelText(run, kSkillNameLabel), "5 Merry Green Man");
        EXPECT_TRUE(run.logged("skill level 5"));
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
    // A separate run that shares only the store file, so the level has to read the skill from
    // there.
    GameRun level({.scene = "T1", .prefsPath = store.path()});
    ASSERT_TRUE(level.ok());
    level.runUntil(0.2);
    const LevelWind* wind = LevelWind::of(level.engine());
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->skill(), 5);
    // Skill levels count from 1 and the table from 0, so level 5 uses entry 4, whose x is the
    // least strength it may blow with.
    EXPECT_GE(wind->strength(), wind->strengths[4].x);
}

// How far the same drag turns the aiming camera about the vertical in `scene`, in degrees.
float yawTurnedByTheDrag(const std::string& scene, std::map<std::string, int> prefs,
                         std::vector<std::string>* errors = nullptr) {
    // The drag takes place between the two readings, at 0.9 s and 1.6 s; the camera's direction is
    // taken at each.
    GameRun run({.scene = scene, .input = "drag_right_100px.jsonl", .prefs = std::move(prefs)});
    EXPECT_TRUE(run.ok());
    run.runUntil(0.9);
    const Vec3 before = run.engine().findPath("AimCamera")->forward();
    run.runUntil(1.6);
    const Vec3 after = run.engine().findPath("AimCamera")->forward();
    if (errors) *errors = run.errors();
    // The heading comes from x and z alone, so any tilt up or down in the same drag does not
    // count. A direction of (0, 0, 1) is 0 degrees and (1, 0, 1) is 45.
    return glm::degrees(std::abs(std::atan2(after.x, after.z) - std::atan2(before.x, before.z)));
}

// Practice, a level of each mode and a computer-archer level.
TEST(PlayerChoices, TheStoredAimSpeedScalesTheLevelsOwnDragSpeedInEveryKindOfLevel) {
    // Each scene is measured against itself with nothing stored, so their own drag speeds may
    // differ: one that turns 8 degrees must turn 16 at 200 percent and 4 at 50.
    for (const char* scene : {"archery", "T1", "L1", "A1", "1"}) {
        SCOPED_TRACE(scene);
        const float levelsOwn = yawTurnedByTheDrag(scene, {});
        // Without this a drag that turned nothing would pass, since twice zero is zero.
        EXPECT_GT(levelsOwn, 5.0f);
        EXPECT_NEAR(yawTurnedByTheDrag(scene, {{kAimSpeedPercent, 200}}), 2.0f * levelsOwn, 0.02f);
        EXPECT_NEAR(yawTurnedByTheDrag(scene, {{kAimSpeedPercent, 50}}), 0.5f * levelsOwn, 0.01f);
    }
    // A stored 100 must match no stored value at all.
    const float levelsOwn = yawTurnedByTheDrag("archery", {});
    EXPECT_NEAR(yawTurnedByTheDrag("archery", {{kAimSpeedPercent, 100}}), levelsOwn, 0.01f);
    std::vector<std::string> errors;
    // 130 is not one of the steps, so the level keeps its own speed, neither scaled nor rounded to
    // a near step, and logs exactly one error.
    EXPECT_NEAR(yawTurnedByTheDrag("archery", {{kAimSpeedPercent, 130}}, &errors), levelsOwn, 0.01f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"aimSpeedPercent\": 130 is not an aim speed step"), std::string::npos) << errors[0];
}

// The textures the ring faces on screen wear, each once; "" when there is no face.
std::string facesWorn(GameRun& run) {
    // The set drops repeats and sorts the names, so faces in mixed styles read "target
    // target_clear" and match neither expected texture. An object with a RingFaceStyle must also
    // have a MeshDrawer, which is read here without a check.
    std::set<std::string> worn;
    run.engine().forEach<RingFaceStyle>(
        [&](RingFaceStyle& style) { worn.insert(style.sceneObject().get<MeshDrawer>()->texture()); });
    std::string text;
    for (const std::string& texture : worn) text += (text.empty() ? "" : " ") + texture;
    return text;
}

TEST(PlayerChoices, TheRingTargetsWearTheStoredFace) {
    // Each stored style is paired with the one texture all faces must wear. A scene with no ring
    // face gives "" and fails too, so the test cannot pass by finding nothing.
    for (const auto& [style, texture] : {std::pair{0, "target"}, std::pair{1, "target_clear"}}) {
        for (const char* scene : {"T1", "L1", "1", "mainPage"}) {
            SCOPED_TRACE(scene);
            GameRun run({.scene = scene, .prefs = {{kRingStyle, style}}});
            ASSERT_TRUE(run.ok());
            run.runUntil(0.2);
            EXPECT_EQ(facesWorn(run), texture);
        }
    }
}

// The menu's own targets change face as the player switches the style, so the choice shows at once.
TEST(PlayerChoices, SwitchingTheRingStyleRedressesTheFacesOnScreen) {
    GameRun run({.scene = "mainPage"});
    ASSERT_TRUE(run.ok());
    run.press("SettingsBtn");
    run.runUntil(0.3);
    EXPECT_EQ(facesWorn(run), "target");
    run.press("RingStyleBtn");
    run.runUntil(0.6);
    EXPECT_EQ(facesWorn(run), "target_clear");
    // There are two styles, so a second press comes back to the first, on the faces and in the
    // store.
    run.press("RingStyleBtn");
    run.runUntil(0.9);
    EXPECT_EQ(facesWorn(run), "target");
    EXPECT_EQ(run.prefs().getInt(kRingStyle), playerKeys::kRingStyleClassic);
}

// Wins T95 (50 points within 3 arrows) with these shots; returns the stored best stars afterwards.
int bestAfterWinning(std::vector<AimedShots::Aim> shots, std::map<std::string, int> prefs = {}) {
    GameRun run({.scene = "T95", .prefs = std::move(prefs), .sceneFolder = "navigation/scenes"});
    EXPECT_TRUE(run.ok());
    // Counted before the shots are moved into the driver, which leaves the vector without them.
    const size_t count = shots.size();
    auto driver = std::make_unique<AimedShots>(std::move(shots));
    // The app takes ownership of the driver, so this reference is kept to ask it later how many
    // arrows it fired; it must not be used after the run ends.
    AimedShots& aimed = *driver;
    run.app().setDriver(std::move(driver));
    while (run.runTime() < 40.0 && !run.logged("******LEVEL COMPLETED*********")) run.runUntil(run.runTime() + 0.5);
    // The wait above ends at the win or after 40 s, so a missed shot fails here instead of
    // hanging. The count shows that the win came with the last arrow given and not before it.
    EXPECT_EQ(aimed.fired(), int(count));
    EXPECT_TRUE(run.logged("******LEVEL COMPLETED*********")) << run.allLines();
    return run.prefs().getInt(bestStarsKey("T95"));
}

TEST(BestResult, ABetterWinRaisesTheStarsAndAWorseOneLeavesThem) {
    // One gold is enough for the 50 points, while two whites make only 20, so the gold ends each
    // series. Wins with one, two and three arrows leave 2, 1 and 0, worth 3, 2 and 1 stars.
    const AimedShots::Aim gold{"ArcheryTarget", {0, 0.05f, 0}};
    const AimedShots::Aim whiteTop{"ArcheryTarget", {0, 0.87f, 0}};  // 10 points
    const AimedShots::Aim whiteLeft{"ArcheryTarget", {0, 0, 0.87f}};
    EXPECT_EQ(bestAfterWinning({gold}), 3);                                                   // two arrows left
    EXPECT_EQ(bestAfterWinning({whiteTop, gold}), 2);                                         // one left
    // This win is worth one star, so the stored 2 has to stay; the next line shows a win worth 3
    // replacing the same 2.
    EXPECT_EQ(bestAfterWinning({whiteTop, whiteLeft, gold}, {{bestStarsKey("T95"), 2}}), 2);  // none left: worse
    EXPECT_EQ(bestAfterWinning({gold}, {{bestStarsKey("T95"), 2}}), 3);
}

// The time cases sit on the edges: 31 of 60 seconds is over half and earns 3, exactly half only 2,
// and 15 only 1. A limit of 0 still gives the one star that any win is worth.
TEST(BestResult, StarsOfAWin) {
    EXPECT_EQ(starsForArrowsLeft(0), 1);
    EXPECT_EQ(starsForArrowsLeft(1), 2);
    EXPECT_EQ(starsForArrowsLeft(5), 3);
    EXPECT_EQ(starsForTimeLeft(31, 60), 3);
    EXPECT_EQ(starsForTimeLeft(30, 60), 2);
    EXPECT_EQ(starsForTimeLeft(15, 60), 1);
    EXPECT_EQ(starsForTimeLeft(0, 0), 1);
}

// "2/3": two of the button's three stars lit; "" when the button shows none.
std::string starsOn(GameRun& run, const std::string& button) {
    int lit = 0;
    int shown = 0;
    // Stars are looked up by name from Star1 up, and one that is not there is passed over, so a
    // button without stars is no error.
    for (int i = 1; i <= kMostStars; ++i) {
        const SceneObject* star = run.engine().findPath("UI/" + button + "/Star" + std::to_string(i));
        if (!star) continue;
        ++shown;
        // Only a fully opaque star counts as lit; a dimmed one still counts as shown, which is how
        // "1/3" comes about.
        if (star->get<Sprite>()->color.a == 1.0f) ++lit;
    }
    // "" keeps a button without stars apart from "0/3", one whose stars are all dim.
    return shown == 0 ? "" : std::to_string(lit) + "/" + std::to_string(shown);
}

TEST(BestResult, TheLevelPagesShowTheStarsAndTheModePageTheWins) {
    struct Page {
        const char* scene;
        char letter;
    };
    for (const Page& level :
         {Page{"targetLevelPage", 'T'}, Page{"rescueLevelPage", 'L'}, Page{"arcadeLevelPage", 'A'}}) {
        SCOPED_TRACE(level.scene);
        // The same builder names both the stored keys and the buttons, so each page is checked
        // with its own letter.
        const auto name = [&](int number) { return levels::levelName(level.letter, number); };
        // Level 3 is left out and level 4 given an impossible 7, so one page shows a full, a
        // partial, a missing and an invalid best.
        GameRun page({.scene = level.scene,
                      .prefs = {{bestStarsKey(name(1)), 3}, {bestStarsKey(name(2)), 1}, {bestStarsKey(name(4)), 7}}});
        ASSERT_TRUE(page.ok());
        page.runUntil(0.2);
        EXPECT_EQ(starsOn(page, name(1)), "3/3");
        EXPECT_EQ(starsOn(page, name(2)), "1/3");
        EXPECT_EQ(starsOn(page, name(3)), "");  // not won yet
        EXPECT_EQ(starsOn(page, name(4)), "");  // a stored best out of range counts as none
        // A button that opens no level must not be given stars.
        EXPECT_EQ(starsOn(page, "BackBtn"), "");
    }

    // The cards count levels won, not stars: T1 with 3 and T2 with 1 make 2 wins, not 4. L8 is the
    // last of its mode's eight, so a count that stopped one short would miss it.
    GameRun modes(
        {.scene = "modePage", .prefs = {{bestStarsKey("T1"), 3}, {bestStarsKey("T2"), 1}, {bestStarsKey("L8"), 2}}});
    ASSERT_TRUE(modes.ok());
    modes.runUntil(0.2);
    EXPECT_EQ(labelText(modes, "UI/Cards/TargetMode/WonCount"), "2/15 WON");
    EXPECT_EQ(labelText(modes, "UI/Cards/RescueMode/WonCount"), "1/8 WON");
    EXPECT_EQ(labelText(modes, "UI/Cards/ArcadeMode/WonCount"), "0/15 WON");
}

TEST(BestResult, TheResetPageClearsTheStarsAndThePlayersChoices) {
    GameRun run({.scene = "resetPage",
                 .input = "reset_yes.jsonl",
                 .prefs = {{bestStarsKey("T3"), 2}, {kAimSpeedPercent, 200}, {kRingStyle, 1}}});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.5);
    EXPECT_EQ(run.engine().activeSceneName(), "mainPage");
    // 0 is what a missing key reads as, and none of the three was stored as 0 before.
    EXPECT_EQ(run.prefs().getInt(bestStarsKey("T3")), 0);
    EXPECT_EQ(run.prefs().getInt(kAimSpeedPercent), 0);
    EXPECT_EQ(run.prefs().getInt(kRingStyle), 0);
    // The panel is opened in the same run, so the labels must follow the emptied store and not
    // values remembered from before the reset. A missing speed shows as "1x", not as zero.
    run.press("SettingsBtn");
    run.runUntil(run.runTime() + 0.3);
    EXPECT_EQ(labelText(run, kAimLabel), "1x");
    EXPECT_EQ(labelText(run, kRingLabel), "CLASSIC");
}

}  // namespace
}  // namespace toval::test
