/*
 * Plays small scenes written as JSON text and checks what UI controls, animators, paths, tweens,
 * fades and the camera do in them. The usual course of a test is to load a scene, change something
 * through the input or a component, run a number of frames of a sixtieth of a second each, and
 * then read the component's state. Where a script has to be called, a Probe in the scene logs the
 * call with its frame number, and the test reads the log instead. Scenes meant to fail are checked
 * by the load's result and by the text of the error line, position included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;

class PartsTest : public EngineFixture {};

// A 1280x720 screen is 1280 UI units wide and 720 high, with (0, 0) at its centre.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Menu", "components": [{"class": "Probe", "label": "menu", "logFrames": false}]},
    {"name": "UI", "children": [
        {"name": "PlayBtn", "position": [0, -100, 0], "components": [
            {"class": "Sprite", "sprite": "Button", "size": [200, 80]},
            {"class": "Button", "target": "Menu", "operation": "whoPressed", "pressedSprite": "ButtonPressed"}]},
        {"name": "LockedBtn", "position": [300, -100, 0], "components": [
            {"class": "Sprite", "sprite": "Button", "size": [200, 80]},
            {"class": "Button", "enabled": false, "target": "Menu", "operation": "poke",
             "disabledSprite": "ButtonDisabled"},
            {"class": "Probe", "label": "locked", "logFrames": false}]}]}]})";

// The two buttons are told apart by the operation each calls on the same Menu probe: "whoPressed"
// on the live one, "poke" on the disabled one.
TEST_F(PartsTest, PressOnAButtonCallsItsOperationAndNamesThePressedControl) {
    ASSERT_TRUE(load(kMenu));
    frames(1);
    // PlayBtn's centre is at pixel (640, 360 - 100) = (640, 260) and its sprite is 80 high, so it
    // covers 220 to 300 and 290 is a hit. With y counted downward the button would lie around 460
    // and the tap would miss.
    tapAt({640, 360 - 100 + 30});  // inside PlayBtn, near its top edge
    EXPECT_TRUE(logged("menu pressed PlayBtn @2"));
    tapAt({640 + 300, 260});  // the disabled button ignores presses
    tapAt({640, 600});        // empty space
    // The prefix "menu p" takes in both "menu pressed" and "menu poke", so a count of one also
    // shows that the disabled button's operation never ran.
    EXPECT_EQ(linesStartingWith("menu p").size(), 1u);
    // The Button writes its sprite for the disabled state into the Sprite beside it, so the name
    // is read from the Sprite.
    EXPECT_EQ(engine().findPath("UI/LockedBtn")->get<Sprite>()->spriteName, "ButtonDisabled");
}

// Uses LockedBtn on purpose: its Button is disabled, yet a script on the same object still hears
// the pointer come and go.
TEST_F(PartsTest, PointerEnterAndLeaveAControl) {
    ASSERT_TRUE(load(kMenu));
    // (940, 260) is LockedBtn's centre: 640 + 300 across, 360 - 100 up. The move is made before
    // the first frame, so the enter is logged in frame 0, after "loaded" and "firstFrame"; the
    // leave follows in frame 1.
    engine().input().pointerMove({940, 260});
    frames(1);
    engine().input().pointerMove({100, 100});
    frames(1);
    EXPECT_EQ(linesStartingWith("locked "),
              (Lines{"locked loaded @0", "locked firstFrame @0", "locked enter @0", "locked leave @1"}));
}

// The locator answers with the pixel at the control's centre, here (640 + 0, 360 - 100), and with
// an empty result for a name that no control has.
TEST_F(PartsTest, APressInTheInputScriptFindsTheControlByName) {
    ASSERT_TRUE(load(kMenu));
    const ControlLocator* controls = engine().system<ControlLocator>();
    ASSERT_TRUE(controls);
    const auto at = controls->locate("PlayBtn");
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, Vec2(640, 260));
    EXPECT_FALSE(controls->locate("NoSuchBtn"));
}

TEST_F(PartsTest, ABindingToAMissingOperationIsASceneError) {
    // The Button gives no target, so its operation is looked for among the scripts of its own
    // object, and the message names "B". Position 2:30 is the opening brace of the Button
    // component on the scene text's second line; moving the text moves the expected numbers.
    EXPECT_FALSE(load(R"({"objects": [{"name": "B", "components": [
        {"class": "Sprite"}, {"class": "Button", "operation": "launchRockets"}]}]})"));
    EXPECT_FALSE(
        linesStartingWith("error: test.json:2:30: object \"B\", component \"Button\": no script on \"B\" offers "
                          "the operation \"launchRockets\"")
            .empty());
}

// BowString has no "loop", and its one event sits exactly at the clip's length, so a test can hold
// the state past its end and see whether the event comes once, repeatedly or not at all.
constexpr const char* kBow = R"({"objects": [{"name": "Bow", "components": [
    {"class": "Probe", "label": "bow", "logFrames": false},
    {"class": "Animator", "controller": {
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "keys": {"position": [{"t": 0, "value": [0, 0, 0]}]}},
            {"name": "BowString", "length": 0.5, "events": [{"time": 0.5, "operation": "poke"}],
             "keys": {"position": [{"t": 0, "value": [0, 0, 0]}, {"t": 0.5, "value": [0, 0, -0.1]}]}}],
        "transitions": [
            {"from": "Idle", "to": "BowString", "trigger": "hitTrigger"},
            {"from": "BowString", "to": "Idle", "trigger": "backTrigger"}]}}]}]})";

// Normalized time is time in the state divided by the clip's length of 0.5 seconds, and every step
// below is counted from the frame in which the state was entered.
TEST_F(PartsTest, AnimatorEntersOnTriggerAndItsTimeGrowsPastOneWhileHolding) {
    ASSERT_TRUE(load(kBow));
    SceneObject* bow = engine().findPath("Bow");
    Animator* animator = bow->get<Animator>();
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setTrigger("hitTrigger");
    frames(1);  // the transition consumes the frame
    EXPECT_EQ(animator->currentStateName(), "BowString");
    EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-6f);
    // 15 frames are 0.25 seconds, and 0.25 / 0.5 gives 0.5; halfway between the keys 0 and -0.1
    // the bow stands at z = -0.05.
    frames(15);  // a quarter second: half the clip
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(bow->localPosition().z, -0.05f, 1e-3f);
    frames(30);
    // 45 frames in all are 0.75 seconds, so the time reads 1.5 and isn't cut off or wrapped at 1.
    // The pose, though, stays at the last key, -0.1.
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(bow->localPosition().z, -0.1f, 1e-5f);
    EXPECT_EQ(linesStartingWith("bow poke").size(), 1u);  // the event at the clip's end, once

    engine().time().setTimeScale(0.5f);  // game time drives it
    // The transition takes one frame at half speed too, as it waits for its trigger and not for an
    // amount of game time.
    animator->setTrigger("backTrigger");
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setEnabled(false);
    animator->setTrigger("hitTrigger");
    frames(10);
    EXPECT_EQ(animator->currentStateName(), "Idle");  // switched off, it holds
}

// One animator moves parts below its object by their child paths; switched off, it holds them all.
TEST_F(PartsTest, AnAnimatorMovesItsPartsByPath) {
    // "NoSuchPart" matches no child, and the scene must load and play all the same. "Wing/Tip" is
    // a path from the animator's object, and its keys are in the Tip's local space, so the turning
    // Wing doesn't alter the x that is checked below.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Bird", "components": [{"class": "Animator", "controller": {
        "default": "Flap", "states": [{"name": "Flap", "length": 1, "loop": true, "keys": {
            "parts": {"Wing": {"rotation": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [0, 0, 60]}]},
                      "Wing/Tip": {"position": [{"t": 0, "value": [1, 0, 0]}, {"t": 1, "value": [3, 0, 0]}]},
                      "NoSuchPart": {"scale": [{"t": 0, "value": [2, 2, 2]}]}}}}]}}],
        "children": [{"name": "Wing", "children": [{"name": "Tip"}]}]}]})"));
    SceneObject* wing = engine().findPath("Bird/Wing");
    SceneObject* tip = engine().findPath("Bird/Wing/Tip");
    // Half of the one-second clip: the Wing has turned 30 of its 60 degrees, and the Tip is midway
    // between x = 1 and x = 3.
    frames(30);
    EXPECT_NEAR(wing->localEuler().z, 30.0f, 0.5f);
    EXPECT_NEAR(tip->localPosition().x, 2.0f, 0.02f);
    EXPECT_EQ(engine().findPath("Bird")->localScale(), Vec3(1.0f));  // the animator's own object is left alone
    engine().findPath("Bird")->get<Animator>()->setEnabled(false);
    // Were the animator still running, these 15 frames would take the Wing on to about 45 degrees.
    frames(15);
    EXPECT_NEAR(wing->localEuler().z, 30.0f, 0.5f);
    // Unlike a part that doesn't exist, a key the controller doesn't know refuses the scene. The
    // position is that of the component's opening brace; the path in the message, down to
    // "Wing.turn", leads to the key itself.
    EXPECT_FALSE(load(R"({"objects": [{"name": "Bird", "components": [{"class": "Animator", "controller": {
        "default": "Flap", "states": [{"name": "Flap", "length": 1, "keys": {"parts": {"Wing": {"turn": []}}}}]}}]}]})"));
    EXPECT_EQ(linesStartingWith("error: test.json:1:46: object \"Bird\", component \"Animator\": field \"controller\": "
                                "controller: states[0].keys.parts.Wing.turn: unknown key")
                  .size(),
              1u);
}

// A path's points are relative to its object, so Route's x = 10 is added to each: fraction 0.5 is
// the middle point, 4 + 10 = 14. An unknown path name gives false.
TEST_F(PartsTest, ObjectsArePlacedOnNamedPaths) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Route", "position": [10, 0, 0], "components": [
            {"class": "Path", "pathName": "birdPath", "points": [[0, 0, 0], [4, 0, 0], [8, 0, 0]]}]},
        {"name": "Bird"}]})"));
    SceneObject* bird = engine().findPath("Bird");
    struct Case {
        float fraction;
        Vec3 expected;
    };
    for (const Case c : {Case{0.0f, {10, 0, 0}}, Case{0.5f, {14, 0, 0}}, Case{1.0f, {18, 0, 0}}}) {
        ASSERT_TRUE(putOnPath(*bird, "birdPath", c.fraction));
        EXPECT_NEAR(glm::distance(bird->position(), c.expected), 0.0f, 1e-3f) << c.fraction;
    }
    EXPECT_FALSE(putOnPath(*bird, "noSuchPath", 0.5f));
}

// A mover keeps the path it found: it follows the path's object when that moves, and once the path is gone it
// takes the next path of that name.
TEST_F(PartsTest, MoversKeepTheirPathUntilItGoes) {
    // "from" and "to" are both 0.5, which pins the Kite to the middle of its path, 4 units from
    // the start. Any change in its position then comes from the path and not from the movement
    // along it.
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Route", "position": [10, 0, 0], "components": [
            {"class": "Path", "pathName": "kitePath", "points": [[0, 0, 0], [8, 0, 0]]}]},
        {"name": "Spare", "position": [0, 5, 0], "components": [
            {"class": "Path", "pathName": "kitePath", "points": [[0, 0, 0], [8, 0, 0]]}]},
        {"name": "Kite", "components": [
            {"class": "MoveOnPath", "pathName": "kitePath", "from": 0.5, "to": 0.5, "duration": 100}]}]})"));
    SceneObject* kite = engine().findPath("Kite");
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 expected;
    };
    // The steps build on each other and must run in this order. 20 + 4 = 24 shows the Kite still
    // on Route's path although Spare has the same path name; (4, 5, 0) is the middle of Spare's
    // path, taken once Route is destroyed.
    const std::vector<Step> steps = {
        {"on the first path", [] {}, {14, 0, 0}},
        {"the path's object moved",
         [&] {
             engine().findPath("Route")->setPosition({20, 0, 0});
         },
         {24, 0, 0}},
        {"the path gone", [&] { engine().destroy(engine().findPath("Route")); }, {4, 5, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        frames(2);
        EXPECT_NEAR(glm::distance(kite->position(), step.expected), 0.0f, 1e-3f) << step.what;
    }
}

// Two tweens run on one object: the scene's MoveTween, which goes back and forth without an end,
// and a ScaleTween begun from code, which ends by itself.
TEST_F(PartsTest, TweensFinishOnceAndStopTogether) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Chute", "components": [
        {"class": "Probe", "label": "chute", "logFrames": false},
        {"class": "MoveTween", "from": [0, 10, 0], "to": [0, 0, 0], "duration": 10, "style": "pingPong"}]}]})"));
    SceneObject* chute = engine().findPath("Chute");
    int finished = 0;
    ScaleTween* shrink = ScaleTween::begin<ScaleTween>(*chute, Vec3(1), Vec3(0), 0.5f);
    shrink->addOnFinished([&] { ++finished; });
    // 60 frames are twice the ScaleTween's half second, so a callback repeated after the end would
    // show as a count above 1.
    frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(chute->localScale(), Vec3(0));
    // The move is still under way after one of its ten seconds; without this check the standstill
    // tested next would prove nothing.
    EXPECT_LT(chute->localPosition().y, 10.0f);
    stopTweens(*chute);
    const Vec3 stoppedAt = chute->localPosition();
    frames(30);
    // Compared exactly, since a stopped tween must not write the position at all.
    EXPECT_EQ(chute->localPosition(), stoppedAt);
}

// One FadeTween has to reach the alpha of four kinds of component on its object, two drawn in the
// world and two on the screen.
TEST_F(PartsTest, AFadeFadesWhatTheObjectShowsInTheWorldAndOnTheScreen) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Stand", "components": [
        {"class": "MeshDrawer", "mesh": "disc"}, {"class": "Text3D", "text": "SNOW"},
        {"class": "Sprite"}, {"class": "Label", "text": "800"},
        {"class": "FadeTween", "from": 0.25, "to": 1, "duration": 0.5, "playOnStart": false}]}]})"));
    SceneObject* stand = engine().findPath("Stand");
    stand->get<FadeTween>()->playForward();
    // 40 frames are about 0.67 seconds, past the fade's 0.5, so the alpha must sit exactly on the
    // end value. Reaching 1 first makes sure that the 0.25 read later comes from playing backward.
    frames(40);
    EXPECT_EQ(stand->get<MeshDrawer>()->color.a, 1.0f);
    stand->get<FadeTween>()->playBackward();
    frames(40);
    EXPECT_EQ(stand->get<MeshDrawer>()->color.a, 0.25f);
    EXPECT_EQ(stand->get<Text3D>()->color.a, 0.25f);
    EXPECT_EQ(stand->get<Sprite>()->color.a, 0.25f);
    EXPECT_EQ(stand->get<Label>()->color.a, 0.25f);
}

// An unturned camera looks along +z; 90 degrees about y turns that to +x, the direction expected
// of the centre ray.
TEST_F(PartsTest, CameraRayThroughTheScreenCentreIsItsForward) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "AimCamera", "position": [-9.8, 1.9, 0.4], "euler": [0, 90, 0],
        "components": [{"class": "Camera", "fov": 60, "main": true}]}]})"));
    Camera* camera = Camera::findMain(engine());
    ASSERT_NE(camera, nullptr);
    const Ray centre = camera->rayThroughPixel({640, 360});
    EXPECT_NEAR(glm::distance(centre.direction, Vec3(1, 0, 0)), 0.0f, 1e-5f);
    const Ray top = camera->rayThroughPixel({640, 720});
    EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), 30.0f, 1e-3f);  // half the vertical field of view
    // The way back from world to pixel: the point (5, 1.9, 0.4) has the camera's own y and z, so
    // it lies on the forward axis and must land on the screen's centre. The result is empty when
    // there is no pixel to give, hence the check before it is read.
    const auto back = camera->pixelOf(Vec3(0, 1.9f, 0.4f) + Vec3(5, 0, 0));
    ASSERT_TRUE(back);
    EXPECT_NEAR(glm::distance(*back, Vec2(640, 360)), 0.0f, 1e-3f);
    // A camera marked "main" counts only while it is enabled, so callers of findMain must be ready
    // for null.
    camera->setEnabled(false);
    EXPECT_EQ(Camera::findMain(engine()), nullptr);
}

}  // namespace
}  // namespace toval::test
