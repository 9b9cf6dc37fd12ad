#include <gtest/gtest.h>

#include <cmath>

#include "bot/aim.h"
#include "navigation/keys/player_keys.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/time/time.h"
#include "platform/ui/widgets.h"
#include "shot/LevelWind.h"
#include "support/game_fixture.h"
#include "versus/ArrowBassedScoreAI.h"
#include "versus/ScoreManagerAI.h"
#include "versus/_CamRot.h"
#include "versus/arrowScriptAI.h"
#include "versus/shoootAI.h"

namespace toval::test {
namespace {

// A range of the computer-archer levels cut down to what a case needs: the player's cameras and controller,
// the judge, the ground, the computer archer at (-3, 1.6, -3.2) looking down the range, and `more` objects.
std::string range(const std::string& judge, const std::string& more) {
    return R"({"objects": [
        {"template": "aim_camera"}, {"template": "arrow_camera"}, {"template": "target_camera"},
        {"name": "UI", "children": [{"name": "CrossHair"}]},
        {"template": "versus_game_manager"},
        {"name": "scoreManager", "components": [)" +
           judge + R"(]},
        {"template": "ground"},
        {"template": "computer_archer", "position": [-3, 0, -3.2]})" +
           (more.empty() ? "" : ",\n" + more) + "]}";
}

constexpr const char* kTwoArrows = R"({"class": "ArrowBassedScoreAI", "noOfArrows": 2})";

// A target whose stand marks the computer archer's aim point 0.6 below the face's centre.
std::string target(const std::string& name, Vec3 centre, bool active = true) {
    return R"({"template": "versus_target", "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "position": [)" + std::to_string(centre.x) + "," + std::to_string(centre.y - 0.6f) + "," +
           std::to_string(centre.z) + "]}";
}

// A plank wall standing in front of the computer archer: it sees nothing down the range through it.
constexpr const char* kWallBeforeTheComputer = R"({"name": "Wall", "position": [-1, 1.6, -3.2],
    "components": [{"class": "Collider", "shape": "box", "size": [0.5, 3.2, 1.2]}]})";

class ComputerArcher : public GameFixture {
protected:
    void SetUp() override { makeEngine(SceneCatalogue::defaultDataFolder()); }

    SceneObject& pivot() { return *engine().findPath("ComputerArcher/Pivot"); }
    _CamRot& archer() { return *pivot().get<_CamRot>(); }
    shoootAI& controller() { return *engine().find("GameManager")->get<shoootAI>(); }
    // Game seconds, as the physics steps count them.
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    std::vector<SceneObject*> arrows() {
        std::vector<SceneObject*> found;
        engine().forEach<arrowScriptAI>([&](arrowScriptAI& arrow) { found.push_back(&arrow.sceneObject()); });
        return found;
    }
    size_t computerArrows() {
        size_t count = 0;
        for (SceneObject* arrow : arrows()) count += arrow->findChild("ComputerArrow") != nullptr;
        return count;
    }
    // The player's shot through the real pointer: aim the camera, press, hold until drawn, release.
    void playerShoots(float pitch, float yaw) {
        engine().find("AimCamera")->setLocalEuler({pitch, yaw, 0});
        engine().input().beginFrame();
        engine().input().pointerPress({640, 400});
        engine().frame(1.0f / 60.0f);
        for (int i = 0; i < 100; ++i) {
            engine().input().beginFrame();
            engine().frame(1.0f / 60.0f);
        }
        engine().input().beginFrame();
        engine().input().pointerRelease();
        engine().frame(1.0f / 60.0f);
    }
};

TEST_F(ComputerArcher, WithoutAnActiveTargetItNeitherTurnsNorShootsAndPicksEveryFrame) {
    ASSERT_TRUE(load(range(kTwoArrows, target("Stand", {10, 1.9f, 0.4f}, false))));
    const Quat start = pivot().rotation();
    for (int frame = 0; frame < 180; ++frame) {
        frames(1);
        ASSERT_TRUE(_CamRot::isSystemReady) << frame;  // still to pick, so tried again next frame
    }
    EXPECT_TRUE(archer().targetObjs.empty());
    EXPECT_GT(glm::abs(glm::dot(pivot().rotation(), start)), 0.99999f);
    EXPECT_EQ(computerArrows(), 0u);
}

TEST_F(ComputerArcher, SightsItsTargetAndShootsASecondLaterIntoItsFace) {
    ASSERT_TRUE(load(range(kTwoArrows, target("Stand", {10, 1.9f, 0.4f}))));
    float sightedAt = -1.0f;
    for (int frame = 0; frame < 600 && sightedAt < 0.0f; ++frame) {
        frames(1);
        if (_CamRot::isGotTarget) sightedAt = engine().time().time();
    }
    ASSERT_GE(sightedAt, 0.0f) << "the computer archer never had its target in sight";
    EXPECT_EQ(archer().tempTarget.get(), engine().findPath("Stand/ArcheryTarget"));
    EXPECT_EQ(computerArrows(), 0u);
    while (computerArrows() == 0 && engine().time().time() < sightedAt + 2.0f) frames(1);
    EXPECT_NEAR(engine().time().time(), sightedAt + _CamRot::kShotDelay, 0.05f);
    EXPECT_TRUE(logged("Arrow Hitted*************************************"));
    SceneObject* arrow = arrows().front();
    while (!arrow->get<arrowScriptAI>()->isStuck && engine().time().time() < sightedAt + 4.0f) frames(1);
    ASSERT_NE(arrow->parent(), nullptr);
    EXPECT_EQ(arrow->parent()->name(), "ArcheryTarget");
    // The aim is raised 0.4 to 1 above the centre; the bow hangs 0.55 below the eye and the arrow leaves 0.3
    // above it, so the arrow meets the face 0.15 to 0.75 above its centre.
    const float rise = arrow->toWorld({0.3f, 0, 0}).y - 1.9f;
    EXPECT_GT(rise, 0.1f);
    EXPECT_LT(rise, 0.8f);
    EXPECT_EQ(ArrowBassedScoreAI::noOfTargetHittedByArrow, 1);
    EXPECT_EQ(ArrowBassedScoreAI::noOfHittedArrows, 0);  // the computer's arrows cost the player nothing
}

// In a strong wind the computer archer aims off against it: its arrow meets the face where it does in still
// air, not the length of the wind's drift aside.
TEST_F(ComputerArcher, ItAimsOffAgainstTheWindAndStillMeetsTheFace) {
    std::vector<Vec3> noses;
    for (const int skill : {1, 5}) {
        SCOPED_TRACE(skill);
        makeEngine(SceneCatalogue::defaultDataFolder());
        prefs_->setInt(playerKeys::kSkillLevel, skill);
        ASSERT_TRUE(load(range(kTwoArrows, target("Stand", {10, 1.9f, 0.4f}))));
        while (computerArrows() == 0 && engine().time().time() < 10.0) frames(1);
        ASSERT_EQ(computerArrows(), 1u);
        const arrowScriptAI& arrow = *arrows().front()->get<arrowScriptAI>();
        while (!arrow.isStuck && engine().time().time() < 12.0) frames(1);
        ASSERT_NE(arrow.sceneObject().parent(), nullptr);
        EXPECT_EQ(arrow.sceneObject().parent()->name(), "ArcheryTarget");
        noses.push_back(arrow.sceneObject().toWorld({0.3f, 0, 0}));
        const LevelWind& wind = *LevelWind::of(engine());
        if (skill == 1) continue;
        // Uncorrected, the wind would have carried the arrow this far aside.
        EXPECT_GT(std::abs(wind.driftAfter(13.5f / 30.0f).z), 0.5f);
        EXPECT_NEAR(noses.back().z, noses.front().z, 0.1f);
        EXPECT_NEAR(noses.back().y, noses.front().y, 0.1f);
    }
}

// The player's arrow in these levels is loosed within a physics step and moved once, unpushed, before its
// own first step; the wind pushes it for that step too at its first, so at every frame it is as far aside as
// the wind's drift for all the steps it has flown, short only of that first step's push over one step.
TEST_F(ComputerArcher, ThePlayersArrowFeelsTheWindFromItsFirstStep) {
    std::vector<Vec3> paths[2];
    Vec3 launchedFrom{0.0f};
    for (const int run : {0, 1}) {
        makeEngine(SceneCatalogue::defaultDataFolder());
        prefs_->setInt(playerKeys::kSkillLevel, run == 0 ? 1 : 5);
        ASSERT_TRUE(load(range(kTwoArrows, target("Stand", {10, 1.9f, 0.4f}, false))));
        frames(2);
        playerShoots(0.0f, 90.0f);
        launchedFrom = launchGeometryOf(controller()).start({0.0f, 90.0f});
        for (int frame = 0; frame < 30 && !arrows().empty() && !arrows().front()->get<arrowScriptAI>()->isStuck;
             ++frame) {
            paths[run].push_back(arrows().front()->position());
            frames(1);
        }
    }
    const LevelWind& wind = *LevelWind::of(engine());
    ASSERT_GT(wind.strength(), 0.0f);
    ASSERT_EQ(paths[0].size(), paths[1].size());
    ASSERT_GT(paths[0].size(), 10u);
    const float step = engine().time().physicsStepTime();
    const float firstStepShort = glm::length(wind.push()) * step * step + 1e-4f;
    for (size_t i = 0; i < paths[0].size(); ++i) {
        SCOPED_TRACE(i);
        // In still air the arrow flies 30 units a second: its distance from the bow counts its steps.
        const float steps = glm::distance(paths[0][i], launchedFrom) / (30.0f * step);
        ASSERT_NEAR(steps, std::round(steps), 0.01f);
        const Vec3 drift = wind.driftAfter(std::round(steps) * step);
        EXPECT_NEAR(glm::distance(paths[1][i] - paths[0][i], drift), 0.0f, firstStepShort);
    }
}

// The player keeps the view and the aim while the computer archer's arrows fly and land.
TEST_F(ComputerArcher, ItsArrowsLeaveThePlayersViewAndAimAlone) {
    ASSERT_TRUE(load(range(kTwoArrows, target("Stand", {10, 1.9f, 0.4f}))));
    frames(1);
    SceneObject& aim = *engine().find("AimCamera");
    aim.setLocalEuler({5, 100, 0});
    const Camera& follow = *engine().find("ArrowCamera")->get<Camera>();
    for (int frame = 0; frame < 60 * 8; ++frame) {
        frames(1);
        ASSERT_FALSE(follow.enabled()) << frame;
        ASSERT_FLOAT_EQ(engine().time().timeScale(), 1.0f) << frame;
    }
    EXPECT_GE(ArrowBassedScoreAI::noOfTargetHittedByArrow, 1);  // they landed, and were followed by nothing
    EXPECT_NEAR(aim.localEuler().y, 100.0f, 1e-3f);
    EXPECT_NEAR(aim.localEuler().x, 5.0f, 1e-3f);
}

// Behind the wall the computer archer turns to its target and never sees it; turned to it a while, it gives
// it up, and with nothing else to pick it picks it again. Once another target stands, no arrow needs to land
// for it to give the hidden one up for that one, which it shoots.
TEST_F(ComputerArcher, AHiddenTargetIsGivenUpForOneInSight) {
    ASSERT_TRUE(
        load(range(kTwoArrows, R"({"name": "Targets", "children": [)" + target("Hidden", {12, 1.9f, -3.3f}) + "," +
                                   target("Open", {10, 1.9f, 3.0f}, false) + "]}," + kWallBeforeTheComputer)));
    SceneObject& hidden = *engine().findPath("Targets/Hidden/ArcheryTarget");
    SceneObject& open = *engine().find("Targets")->child(1);
    seconds(12.0f);
    EXPECT_EQ(archer().tempTarget.get(), &hidden);
    EXPECT_FALSE(_CamRot::isGotTarget);
    EXPECT_EQ(computerArrows(), 0u);

    open.setActive(true);
    seconds(12.0f);
    EXPECT_EQ(archer().tempTarget.get(), open.child(0));
    ASSERT_GE(computerArrows(), 1u);
    const std::vector<SceneObject*>& stuck = open.child(0)->children();
    EXPECT_TRUE(std::any_of(stuck.begin(), stuck.end(), [](const SceneObject* child) {
        return child->name() == "Arrow" && child->findChild("ComputerArrow");
    }));
    EXPECT_GE(ArrowBassedScoreAI::noOfTargetHittedByArrow, 1);
}

// However its arrow's flight ends it picks again: here the target it shot at is gone before the arrow gets
// there, and the arrow flies out of the range.
TEST_F(ComputerArcher, AnArrowThatFliesOutOfTheRangeReArmsIt) {
    ASSERT_TRUE(load(range(kTwoArrows, target("A", {10, 1.9f, 0.4f}) + "," + target("B", {11, 1.9f, 3.4f}))));
    while (computerArrows() == 0 && engine().time().time() < 20.0f) frames(1);
    ASSERT_EQ(computerArrows(), 1u);
    archer().tempTarget->parent()->setActive(false);
    int launched = 1;
    while (launched < 2 && engine().time().time() < 40.0f) {
        frames(1);
        launched = int(std::count(lines().begin(), lines().end(), "Arrow Hitted*************************************"));
    }
    EXPECT_EQ(launched, 2);
    EXPECT_EQ(ArrowBassedScoreAI::noOfTargetHittedByArrow, 0);  // the first hit nothing
}

// An arrow landing while a shot waits makes the archer pick again; the shot sighted for the old pick is not
// loosed along the half-turned aim, and the next arrow leaves along the aim of its own sighting.
TEST_F(ComputerArcher, AReArmCancelsTheShotNotYetFired) {
    ASSERT_TRUE(load(range(kTwoArrows, target("Near", {10, 1.9f, 0.4f}) + "," + target("Far", {14, 1.9f, 4.5f}))));
    float sightedAt = -1.0f;
    for (int frame = 0; frame < 600 && sightedAt < 0.0f; ++frame) {
        frames(1);
        if (_CamRot::isGotTarget) sightedAt = engine().time().time();
    }
    ASSERT_GE(sightedAt, 0.0f);
    seconds(0.3f);
    _CamRot::rearm();  // as an arrow landing elsewhere does
    seconds(1.2f);
    EXPECT_EQ(computerArrows(), 0u) << "the shot sighted before the re-arm was loosed";
    Vec3 aimAtShot{0.0f};
    while (computerArrows() == 0 && engine().time().time() < sightedAt + 20.0f) {
        aimAtShot = pivot().localEuler();
        frames(1);
    }
    ASSERT_EQ(computerArrows(), 1u);
    SceneObject& arrow = *arrows().front();
    const Vec3 flight = glm::normalize(arrow.get<RigidBody>()->velocity());
    const Vec3 aimed = quatFromEuler({aimAtShot.x, aimAtShot.y, 0}) * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(flight, aimed), 0.9999f);
}

// The player's arrow is followed in slow motion while the computer's lands in a target: the slow motion
// lasts until the player's arrow ends its own flight.
TEST_F(ComputerArcher, ItsLandingNeverCutsThePlayersSlowMotionShort) {
    ASSERT_TRUE(load(range(kTwoArrows, target("A", {10, 1.9f, 0.4f}))));
    engine().find("AimCamera")->setLocalEuler({-25, 90, 0});  // high over everything, out of the range
    engine().input().beginFrame();
    engine().input().pointerPress({640, 400});
    engine().frame(1.0f / 60.0f);
    while (!_CamRot::isGotTarget && engine().time().time() < 20.0f) frames(1);
    ASSERT_TRUE(_CamRot::isGotTarget);
    seconds(0.9f);  // the computer's arrow leaves 0.1 s after the player's
    engine().input().beginFrame();
    engine().input().pointerRelease();
    engine().frame(1.0f / 60.0f);
    frames(2);
    ASSERT_EQ(arrows().size(), 1u);
    SceneObject& players = *arrows().front();
    ASSERT_FLOAT_EQ(engine().time().timeScale(), 0.5f);
    const int hitsBefore = ArrowBassedScoreAI::noOfTargetHittedByArrow;
    while (!players.get<arrowScriptAI>()->isCollisionOccured && engine().time().time() < 60.0f) {
        ASSERT_FLOAT_EQ(engine().time().timeScale(), 0.5f) << "at " << engine().time().time();
        frames(1);
    }
    EXPECT_EQ(ArrowBassedScoreAI::noOfTargetHittedByArrow, hitsBefore + 1);  // the computer's landed meanwhile
    seconds(0.1f);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);  // given back by the player's arrow
}

// Three targets, two arrows for the player: the player's hit and the computer's together win the level,
// and only the player's arrow is counted against the allowance.
TEST_F(ComputerArcher, BothArchersHitsCountTowardsTheObjective) {
    ASSERT_TRUE(load(range(kTwoArrows, target("A", {10, 1.9f, 0.4f}) + "," + target("B", {11, 1.9f, 3.4f}) + "," +
                                           target("C", {11, 1.9f, -2.6f}))));
    frames(1);
    EXPECT_EQ(ArrowBassedScoreAI::_noOfTarget, 3);
    playerShoots(0.0f, 90.0f);  // straight at A
    for (int frame = 0; frame < 60 * 40 && !shoootAI::isAILevelCompleted; ++frame) frames(1);
    EXPECT_TRUE(shoootAI::isAILevelCompleted);
    EXPECT_FALSE(shoootAI::isAILevelfailed);
    EXPECT_EQ(ArrowBassedScoreAI::noOfHittedArrows, 1);
    EXPECT_GE(ArrowBassedScoreAI::noOfTargetHittedByArrow, 3);
    EXPECT_GE(computerArrows(), 2u);
    EXPECT_EQ(prefs_->getInt("CoinsPref"), 0);
}

TEST_F(ComputerArcher, AContactWhileThePlayerIsNotInPlayNeitherSticksNorCounts) {
    ASSERT_TRUE(load(range(kTwoArrows, target("A", {10, 1.9f, 0.4f}) + "," + kWallBeforeTheComputer)));
    playerShoots(0.0f, 90.0f);
    ASSERT_EQ(arrows().size(), 1u);
    controller().gameState = shoootAI::GameStates::menu;
    seconds(2.0f);
    SceneObject& arrow = *arrows().front();
    EXPECT_EQ(arrow.parent(), nullptr);
    EXPECT_EQ(ArrowBassedScoreAI::noOfTargetHittedByArrow, 0);
    EXPECT_FALSE(_CamRot::isSystemReady);  // no re-arm either
}

// A press or a release in a frame without a physics step waits for the next step instead of being lost.
TEST_F(ComputerArcher, AReleaseInAFrameWithoutAPhysicsStepStillShoots) {
    ASSERT_TRUE(load(range(kTwoArrows, target("A", {10, 1.9f, 0.4f}) + "," + kWallBeforeTheComputer)));
    engine().input().beginFrame();
    engine().input().pointerPress({640, 400});
    engine().frame(0.001f);
    frames(100);
    engine().input().beginFrame();
    engine().input().pointerRelease();
    engine().frame(0.001f);  // far shorter than a physics step
    EXPECT_TRUE(arrows().empty());
    frames(1);
    ASSERT_EQ(arrows().size(), 1u);
    EXPECT_TRUE(logged("XXXXXXXXXXXXXXXXXXXXXXXXX"));
    EXPECT_TRUE(logged("<color=megenta>6666666666666666666</color>"));
    EXPECT_EQ(ArrowBassedScoreAI::noOfHittedArrows, 1);
}

// The computer-archer levels heed the sound switch like every other level.
TEST_F(ComputerArcher, WithTheSoundSwitchedOffItsLevelsAreSilent) {
    for (const int soundPref : {0, 1}) {
        SCOPED_TRACE(soundPref);
        makeEngine(SceneCatalogue::defaultDataFolder());
        prefs_->setInt("soundPref", soundPref);
        ASSERT_TRUE(load(range(kTwoArrows, target("A", {10, 1.9f, 0.4f}) + "," + kWallBeforeTheComputer)));
        engine().input().beginFrame();
        engine().input().pointerPress({640, 400});
        engine().frame(1.0f / 60.0f);
        bool drawSounded = false;
        for (int i = 0; i < 100; ++i) {
            frames(1);
            drawSounded = drawSounded || engine().find("GameManager")->get<SoundSource>()->isPlaying();
        }
        EXPECT_EQ(drawSounded, soundPref == 0);
        engine().input().beginFrame();
        engine().input().pointerRelease();
        engine().frame(1.0f / 60.0f);
        frames(1);
        ASSERT_EQ(arrows().size(), 1u);
        EXPECT_EQ(arrows().front()->get<SoundSource>()->isPlaying(), soundPref == 0);  // the swoosh
    }
}

}  // namespace
}  // namespace toval::test
