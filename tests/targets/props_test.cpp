#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_components.h"
#include "platform/time/time.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "scoring/DisplayTimer.h"
#include "support/game_fixture.h"
#include "support/game_run.h"
#include "targets/FruitBlastScript.h"
#include "targets/_BirdMovement.h"

namespace toval::test {
namespace {

class Props : public GameFixture {};

// The fraction jumps back to the path's start once the sum reaches 1, exactly 1 included, never to the
// remainder; a speed of 0 stays at the start.
TEST_F(Props, APathFollowerWrapsToTheStart) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Quarter", "position": [0, 5, 0], "components": [
            {"class": "Path", "anchored": true, "points": [[0, 0, 0], [0, 0, 8]]},
            {"class": "_BirdMovement", "flyingSpeed": 0.25, "rotFraction": 1}]},
        {"name": "Tenths", "position": [10, 5, 0], "components": [
            {"class": "Path", "anchored": true, "points": [[0, 0, 0], [0, 0, 8]]},
            {"class": "_ParachuteMovement", "flyingSpeed": 0.3}]},
        {"name": "Still", "position": [20, 5, 0], "components": [
            {"class": "Path", "anchored": true, "points": [[0, 0, 0], [0, 0, 8]]},
            {"class": "_ParachuteMovement", "flyingSpeed": 0}]}]})"));
    SceneObject* quarter = engine().findPath("Quarter");
    SceneObject* tenths = engine().findPath("Tenths");
    const struct {
        int frame;
        float quarterZ, tenthsZ;
    } expected[] = {{1, 2, 2.4f}, {2, 4, 4.8f}, {3, 6, 7.2f}, {4, 0, 0}, {5, 2, 2.4f}};
    for (const auto& e : expected) {
        frames(1);
        EXPECT_NEAR(quarter->position().z, e.quarterZ, 1e-3f) << "frame " << e.frame;
        EXPECT_NEAR(tenths->position().z, e.tenthsZ, 1e-3f) << "frame " << e.frame;
    }
    EXPECT_EQ(engine().findPath("Still")->position(), Vec3(20, 5, 0));
    EXPECT_NEAR(quarter->euler().y, 0.0f, 1e-3f);  // it faces +z, the way it flies
}

// A follower under "FoxChar" sets the fox's "RightTrigger" on its first frame and each time its path
// starts again, and at no other time; under any other parent it sets nothing.
TEST_F(Props, TheFoxCharacterIsCuedAtEveryWrap) {
    const std::string turner = R"({"class": "Animator", "controller": {"default": "Left",
        "states": [{"name": "Left", "length": 1}, {"name": "Right", "length": 1}],
        "transitions": [{"from": "Left", "to": "Right", "trigger": "RightTrigger"},
                        {"from": "Right", "to": "Left", "trigger": "RightTrigger"}]}})";
    const std::string follower = R"({"name": "Follower", "components": [
        {"class": "Path", "anchored": true, "points": [[0, 0, 0], [0, 0, 4]]},
        {"class": "_BirdMovement", "flyingSpeed": 0.25}]})";
    ASSERT_TRUE(load(R"({"objects": [{"name": "FoxChar", "components": [)" + turner + R"(], "children": [)" + follower +
                     R"(]}, {"name": "Cart", "components": [)" + turner + R"(], "children": [)" + follower + "]}]}"));
    const Animator* fox = engine().findPath("FoxChar")->get<Animator>();
    const char* expected[] = {"Right", "Right", "Right", "Left", "Left", "Left", "Left", "Right"};
    for (int frame = 1; frame <= 8; ++frame) {
        frames(1);
        EXPECT_EQ(fox->currentStateName(), expected[frame - 1]) << "frame " << frame;
    }
    EXPECT_EQ(engine().findPath("Cart")->get<Animator>()->currentStateName(), "Left");
}

// The bird faces where it has flown since its last sample of the heading reference, taken every
// rotFraction frames, the first on frame rotFraction + 1; until then the reference is the world origin.
TEST_F(Props, ABirdFacesWhereItHasFlown) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Bird", "position": [10, 5, 0], "components": [
            {"class": "Path", "anchored": true, "points": [[0, 0, 0], [0, 0, 6]]},
            {"class": "_BirdMovement", "flyingSpeed": 0.01, "rotFraction": 3}]},
        {"name": "Never", "position": [20, 5, 0], "components": [
            {"class": "Path", "anchored": true, "points": [[0, 0, 0], [6, 0, 0]]},
            {"class": "_BirdMovement", "flyingSpeed": 0.01, "rotFraction": 0}]}]})"));
    SceneObject* bird = engine().findPath("Bird");
    for (int frame = 1; frame <= 3; ++frame) {
        frames(1);
        EXPECT_NEAR(bird->euler().y, glm::degrees(std::atan2(10.0f, 0.06f * float(frame))), 0.01f) << frame;
    }
    frames(1);  // the sample: no way flown yet, so it keeps its heading
    EXPECT_NEAR(bird->euler().y, glm::degrees(std::atan2(10.0f, 0.18f)), 0.01f);
    frames(1);
    EXPECT_NEAR(bird->euler().y, 0.0f, 1e-3f);  // along +z, the way it flies
    frames(20);
    EXPECT_NEAR(engine().findPath("Never")->euler().y, 0.0f, 1e-3f);  // re-sampled every frame: it never turns
}

// The heading reference is re-sampled every rotFraction sixtieths of a second of game time, whatever the
// frame rate: every 2 frames at 30 a second, every 8 at 120.
TEST_F(Props, ABirdSamplesItsHeadingByGameTime) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Bird", "components": [
        {"class": "Path", "anchored": true, "points": [[0, 0, 0], [0, 0, 6]]},
        {"class": "_BirdMovement", "flyingSpeed": 0.001, "rotFraction": 4}]}]})"));
    const _BirdMovement* bird = engine().findPath("Bird")->get<_BirdMovement>();
    frames(4);  // the first sample is taken on frame 5 at 60 a second
    for (const int framesPerSecond : {60, 30, 120}) {
        SCOPED_TRACE(framesPerSecond);
        const int between = 4 * framesPerSecond / 60;
        Vec3 sampled = bird->prevPos;
        int sinceSample = 0;
        for (int frame = 0; frame < 3 * between; ++frame) {
            frames(1, 1.0f / float(framesPerSecond));
            ++sinceSample;
            if (bird->prevPos == sampled) continue;
            if (frame > 0) {
                EXPECT_EQ(sinceSample, between) << "frame " << frame;
            }
            sampled = bird->prevPos;
            sinceSample = 0;
        }
    }
}

// Degrees turned about the own z axis after half a second, for each spinner and speed, and with time
// stopped.
TEST_F(Props, SpinnersTurnByGameTime) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Wheel", "components": [{"class": "WheelRotation"}]},
        {"name": "Spinner", "components": [{"class": "SpiningScript"}]},
        {"name": "Backwards", "components": [{"class": "SpiningScript", "rotationsPerMinute": -30}]},
        {"name": "Fast", "components": [{"class": "WheelRotation", "rotationsPerMinute": 15}]}]})"));
    frames(30);  // 0.5 s
    const auto roll = [&](const char* path) { return engine().findPath(path)->localEuler().z; };
    EXPECT_NEAR(roll("Wheel"), 0.0f, 1e-3f);
    EXPECT_NEAR(roll("Spinner"), 90.0f, 0.05f);     // 30 turns a minute: a turn every 2 s
    EXPECT_NEAR(roll("Backwards"), 270.0f, 0.05f);  // the other way
    EXPECT_NEAR(roll("Fast"), 45.0f, 0.05f);
    engine().time().setTimeScale(0.0f);
    frames(30);
    EXPECT_NEAR(roll("Spinner"), 90.0f, 0.05f);
    EXPECT_NEAR(roll("Fast"), 45.0f, 0.05f);
}

TEST_F(Props, TheDotIsOpaqueOnlyNearTheCentre) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "UI", "components": [{"class": "UiRoot"}], "children": [
            {"name": "DotA", "components": [{"class": "Sprite", "sprite": "White", "color": [0.2, 0.4, 0.6, 0.3]}]},
            {"name": "DotB", "components": [{"class": "Sprite", "sprite": "White"}]},
            {"name": "DotC", "components": [{"class": "Sprite", "sprite": "White"}]},
            {"name": "DotD", "components": [{"class": "Sprite", "sprite": "White"}]}]},
        {"name": "Right", "position": [0.5, 0, 0], "components": [{"class": "DotTransitionEffect", "dotObj": "UI/DotA"}]},
        {"name": "Left", "position": [-0.5, 0, 0], "components": [{"class": "DotTransitionEffect", "dotObj": "UI/DotB"}]},
        {"name": "Beyond", "position": [0.51, 0, 0], "components": [{"class": "DotTransitionEffect", "dotObj": "UI/DotC"}]},
        {"name": "FarLeft", "position": [-3, 0, 0], "components": [{"class": "DotTransitionEffect", "dotObj": "UI/DotD"}]}]})"));
    frames(1);
    const auto dot = [&](const char* path) { return engine().findPath(path)->get<Sprite>()->color; };
    EXPECT_EQ(dot("UI/DotA"), Vec4(0.2f, 0.4f, 0.6f, 1.0f));  // its colour kept, only the opacity set
    EXPECT_FLOAT_EQ(dot("UI/DotB").a, 1.0f);
    EXPECT_FLOAT_EQ(dot("UI/DotC").a, 0.5f);
    EXPECT_FLOAT_EQ(dot("UI/DotD").a, 0.5f);
    EXPECT_TRUE(logged("Right  transform.position.x0.5"));
    EXPECT_TRUE(logged("Beyond  transform.position.x0.51"));
}

// Thrown off by a struck fruit, a piece gets an impulse of exactly 1 upwards and -1 or 0 sideways, never
// +1, once.
TEST_F(Props, AFruitPieceIsThrownUpAndNeverToPlusZ) {
    std::string children;
    for (int i = 0; i < 26; ++i) {
        if (i == 10)
            children += R"(, {"name": "Whole"})";
        else if (i == 11)
            children += R"(, {"name": "Juice", "components": [{"class": "ParticleEffect", "playOnLoad": false}]})";
        else
            children += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                        std::to_string(i * 3) + R"(, 10, 0], "components": [
                {"class": "RigidBody", "mass": 1, "useGravity": false},
                {"class": "Collider", "shape": "box", "size": [0.2, 0.2, 0.2], "isTrigger": true},
                {"class": "_FruitPartScript"}]})";
    }
    ASSERT_TRUE(load(R"({"objects": [{"name": "Fruit", "components": [{"class": "FruitBlastScript"}], "children": [)" +
                     children + "]}]}"));
    frames(2);
    SceneObject* fruit = engine().findPath("Fruit");
    fruit->get<FruitBlastScript>()->isArrowHit = true;
    frames(1);
    std::set<float> sideways;
    int thrown = 0;
    for (const SceneObject* piece : fruit->children()) {
        const RigidBody* body = piece->get<RigidBody>();
        if (!body) continue;
        ++thrown;
        EXPECT_FLOAT_EQ(body->velocity().y, 1.0f);
        EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
        sideways.insert(body->velocity().z);
        EXPECT_TRUE(body->useGravity());
        EXPECT_FALSE(piece->get<Collider>()->isTrigger());
    }
    EXPECT_EQ(thrown, 24);
    EXPECT_EQ(sideways, (std::set<float>{-1.0f, 0.0f}));
    frames(3);
    EXPECT_EQ(linesStartingWith(std::string(41, 'X')).size(), 24u);  // each thrown once
}

// An effect that has ended removes its object; a looping one never ends.
TEST_F(Props, OnlyAnEndedEffectRemovesItself) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Burst", "components": [{"class": "ParticleEffect", "count": 10, "lifetime": 0.5},
                                         {"class": "ParticleAutoDeleteScript"}]},
        {"name": "Stream", "components": [{"class": "ParticleEffect", "loop": true, "rate": 20, "lifetime": 0.5},
                                          {"class": "ParticleAutoDeleteScript"}]}]})"));
    frames(20);
    EXPECT_NE(engine().findPath("Burst"), nullptr);
    frames(40);
    EXPECT_EQ(engine().findPath("Burst"), nullptr);
    frames(600);
    EXPECT_NE(engine().findPath("Stream"), nullptr);
}

TEST_F(Props, SmoothRotScriptOnlyWritesWhileThePointerIsHeld) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Prop", "components": [{"class": "SmoothRotScript"}]}]})"));
    frames(3);
    EXPECT_TRUE(linesStartingWith("Inside GetMouseButton").empty());
    engine().input().beginFrame();
    engine().input().pointerPress({100, 300});
    engine().frame(1.0f / 60.0f);
    frames(2);  // still held
    EXPECT_EQ(linesStartingWith("Inside GetMouseButton").size(), 3u);
}

// A countdown of 5 minutes shows 4:59 on its first frame, counts in plain numbers and stops at 0:0.
TEST_F(Props, DisplayTimerCountsDownAndStopsAtZero) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Clock", "components": [{"class": "Text3D"}, {"class": "DisplayTimer", "timer": "Clock"}]},
        {"name": "Short", "components": [{"class": "Text3D"},
            {"class": "DisplayTimer", "timer": "Short", "minutes": 0, "seconds": 2}]}]})"));
    frames(1);
    const auto shown = [&](const char* path) { return engine().findPath(path)->get<Text3D>()->text; };
    EXPECT_EQ(shown("Clock"), "4:59");
    EXPECT_EQ(shown("Short"), "0:1");
    EXPECT_TRUE(logged("4:59:98"));
    frames(55);
    EXPECT_EQ(shown("Clock"), "4:59");
    frames(10);
    EXPECT_EQ(shown("Clock"), "4:58");
    frames(120);
    EXPECT_EQ(shown("Short"), "0:0");
    EXPECT_TRUE(engine().findPath("Short")->get<DisplayTimer>()->isTimerStop);
    frames(120);
    EXPECT_EQ(shown("Short"), "0:0");
}

// The skill panel follows the cube the crosshair points at, hides on any other object, keeps its state
// while the ray meets nothing and hides when its camera is off.
TEST_F(Props, LevelInfoDescribesTheCubeInTheCrosshair) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Eye", "position": [0, 1, 0], "euler": [0, 90, 0],
         "components": [{"class": "Camera"}, {"class": "levelInfo", "crossHair": "Eye/Sight", "levelInf": "Panel",
            "Level": "Panel/Level", "LevelDesc": "Panel/Desc", "Wind": "Panel/Wind", "WindChange": "Panel/Change",
            "WindDisplay": "Panel/Display", "crossH": "Panel/Cross"}],
         "children": [{"name": "Sight", "position": [0, 0, 1]}]},
        {"name": "UI", "components": [{"class": "UiRoot"}]},
        {"name": "Panel", "active": false, "children": [
            {"name": "Level", "components": [{"class": "Label"}]}, {"name": "Desc", "components": [{"class": "Label"}]},
            {"name": "Wind", "components": [{"class": "Label"}]}, {"name": "Change", "components": [{"class": "Label"}]},
            {"name": "Display", "components": [{"class": "Label"}]}, {"name": "Cross", "components": [{"class": "Label"}]}]},
        {"name": "Cube6", "position": [10, 1, 0], "components": [{"class": "Collider", "shape": "box"}]},
        {"name": "Crate", "position": [0, 1, 10], "components": [{"class": "Collider", "shape": "box"}]}]})"));
    SceneObject* eye = engine().findPath("Eye");
    SceneObject* panel = engine().findPath("Panel");
    const auto text = [&](const char* path) { return engine().findPath(path)->get<Label>()->text; };
    frames(2);
    EXPECT_TRUE(panel->ownActive());
    EXPECT_EQ(text("Panel/Level"), "Skill level 6:");
    EXPECT_EQ(text("Panel/Desc"), "Robin Hood");
    EXPECT_EQ(text("Panel/Cross"), "Crosshair: not visible");
    EXPECT_EQ(text("Panel/Display"), "Wind display: strength & direction");
    eye->setLocalEuler({-60, 90, 0});  // at the sky: nothing is hit, nothing changes
    frames(2);
    EXPECT_TRUE(panel->ownActive());
    eye->setLocalEuler({0, 0, 0});  // at the crate
    frames(2);
    EXPECT_FALSE(panel->ownActive());
    eye->setLocalEuler({0, 90, 0});
    frames(2);
    EXPECT_TRUE(panel->ownActive());
    eye->get<Camera>()->setEnabled(false);
    frames(2);
    EXPECT_FALSE(panel->ownActive());
}

// A whole fruit, a piece or a holder laid out wrongly is a scene error naming the object and the problem.
TEST_F(Props, BrokenFruitsAndHoldersAreSceneErrors) {
    struct Case {
        std::string objects;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"name": "Melon", "components": [{"class": "FruitBlastScript"}]})",
         "object \"Melon\", component \"FruitBlastScript\": a whole fruit needs its whole-fruit mesh as child 10"},
        {R"({"name": "Melon", "children": [{"name": "Piece", "components": [{"class": "_FruitPartScript"}]}]})",
         "object \"Melon/Piece\", component \"_FruitPartScript\": a fruit piece must be a child of a whole fruit"},
        {R"({"name": "Holder", "components": [{"class": "_HangingtargetFall"}]})",
         "object \"Holder\", component \"_HangingtargetFall\": a holder needs what hangs from it as child 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_FALSE(load(R"({"objects": [)" + c.objects + "]}"));
        bool reported = false;
        for (const std::string& line : lines()) reported = reported || line.find(c.problem) != std::string::npos;
        EXPECT_TRUE(reported) << lines().back();
    }
}

// Loose parts vanish on the object named exactly "polySurface58" and nowhere else, under real physics.
TEST(FallingParts, OnlyPolySurface58TakesThem) {
    GameRun run({.scene = "falling_parts", .sceneFolder = "targets/scenes"});
    ASSERT_TRUE(run.ok());
    run.runUntil(2.0);
    EXPECT_EQ(run.engine().findPath("OnTheRightOne"), nullptr);
    for (const char* kept : {"OnTheSpaced", "OnTheCapital", "OnTheGround"}) {
        SceneObject* part = run.engine().findPath(kept);
        ASSERT_NE(part, nullptr) << kept;
        EXPECT_LT(part->position().y, 1.0f) << kept;  // it did fall and land
    }
}

}  // namespace
}  // namespace toval::test
