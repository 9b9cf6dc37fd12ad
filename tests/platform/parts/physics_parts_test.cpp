/*
 * Plays small scenes with bodies, colliders, triggers and sound sources and checks how they act on
 * each other and on scripts. Contacts and triggers are read from the lines Probe scripts log,
 * while positions, velocities, ray hits and playing state are read straight from the components
 * after a counted number of frames. Two scripts defined inside their tests stand in for game code:
 * one counts presses, the other takes the scene apart from within a contact. The closing tests of
 * physics and of sound check that faulty data refuses the scene with an error giving its position.
 */
#include <gtest/gtest.h>

#include "platform/audio/sound_source.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_components.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsPartsTest : public EngineFixture {};

// A ball with its collider on a child falls onto a static ground and into a trigger on the way.
constexpr const char* kDrop = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"class": "Collider", "shape": "box", "size": [20, 1, 20]}, {"class": "Probe", "label": "ground", "logFrames": false}]},
    {"name": "Gate", "position": [0, 2, 0], "components": [
        {"class": "Collider", "shape": "box", "size": [2, 0.2, 2], "isTrigger": true},
        {"class": "Probe", "label": "gate", "logFrames": false}]},
    {"name": "Ball", "position": [0, 4, 0], "components": [
        {"class": "RigidBody"}, {"class": "Probe", "label": "ball", "logFrames": false}],
     "children": [{"name": "Shell", "components": [
        {"class": "Collider", "shape": "sphere", "radius": 0.5}, {"class": "Probe", "label": "shell", "logFrames": false}]}]}]})";

// The Ball has the body and its child Shell has the collider, so the test shows which of the two
// each side is told about.
TEST_F(PhysicsPartsTest, ContactsAndTriggersReachBothSidesOnce) {
    ASSERT_TRUE(load(kDrop));
    // 150 frames are 2.5 seconds, enough to fall through the Gate, land and settle.
    frames(150);
    // Gives the logged lines that contain `what`, cut off before " @" so that the frame number
    // doesn't matter, and sorted so that the order of the calls doesn't either. Repeats are kept:
    // a contact told twice makes the list too long and fails the test.
    auto matching = [&](const std::string& what) {
        Lines found;
        for (const auto& line : lines())
            if (line.find(what) != std::string::npos) found.push_back(line.substr(0, line.find(" @")));
        std::sort(found.begin(), found.end());
        return found;
    };
    // The other side of a contact is the body's object (Ball), or the collider's object when it has none.
    EXPECT_EQ(matching(" contact "), (Lines{"ball contact Ground", "ground contact Ball", "shell contact Ground"}));
    // A trigger names the collider's own object, so the Gate hears of Shell, where the Ground's
    // contact named Ball. Both Ball and Shell are told of the Gate.
    EXPECT_EQ(matching(" trigger "), (Lines{"ball trigger Gate", "gate trigger Shell", "shell trigger Gate"}));
    EXPECT_EQ(matching(" left "), (Lines{"ball left Gate", "gate left Shell", "shell left Gate"}));
    // The Ground's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(engine().findPath("Ball")->position().y, 0.5f, 0.02f);
}

// Switching the Ball off takes Shell, and so the collider, with it. The exact 4 shows that not
// even one step of gravity reached the body in those 60 frames.
TEST_F(PhysicsPartsTest, InactiveObjectsDoNotCollideAndBodiesComeBackAtRest) {
    ASSERT_TRUE(load(kDrop));
    SceneObject* ball = engine().findPath("Ball");
    ball->setActive(false);
    frames(60);
    EXPECT_EQ(ball->position().y, 4.0f);
    ball->setActive(true);
    frames(150);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    EXPECT_EQ(linesStartingWith("ball contact").size(), 1u);
}

TEST_F(PhysicsPartsTest, RayCastsSkipTriggersAndSeeTheNearestCollider) {
    ASSERT_TRUE(load(kDrop));
    frames(1);
    PhysicsSystem& physics = *physicsOf(engine());
    auto hit = physics.raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name(), "Shell");  // the trigger above it is skipped
    EXPECT_NEAR(hit->distance, 10.0f - 4.0f - 0.5f, 0.05f);
    // This ray ends at y = 10 - 5 = 5, half a unit above the Ball's top.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 5.0f));  // too short
    // Asking a collider directly tests that one shape, so the Ball and the Gate in between don't
    // count, and the distance is the full 10 down to the Ground's top at 0.
    Collider* ground = engine().findPath("Ground")->get<Collider>();
    EXPECT_NEAR(*ground->raycast({{0, 10, 0}, {0, -1, 0}}, 100), 10.0f, 1e-3f);  // the ground alone
}

// The camera stands at the origin and looks along +z, so a tap at the screen's centre sends the
// ray through Wall, Button and FarButton in turn.
TEST_F(PhysicsPartsTest, AThreeDButtonIsPressedByARayThroughThePointerAgainstItsOwnColliderAlone) {
    // Counts the presses its object's collider takes, as a button script asks in its every-frame step.
    class PressCounter : public Script {
    public:
        explicit PressCounter(float reach) : reach_(reach) {}
        // Adds one for each frame in which the collider reports a press, so a press reported again
        // while the pointer is held would count twice.
        void everyFrame() override { presses += sceneObject().get<Collider>()->pressedThisFrame(reach_); }
        int presses = 0;

    private:
        float reach_;
    };
    // A wall stands in front of the button: the button's own ray passes through it.
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Eye", "components": [{"class": "Camera", "main": true}]},
        {"name": "Wall", "position": [0, 0, 4], "components": [{"class": "Collider", "shape": "box", "size": [5, 5, 0.1]}]},
        {"name": "Button", "position": [0, 0, 8], "components": [{"class": "Collider", "shape": "box", "size": [1, 1, 0.1]}]},
        {"name": "FarButton", "position": [0, 0, 120],
         "components": [{"class": "Collider", "shape": "box", "size": [50, 50, 0.1]}]}]})"));
    SceneObject* button = engine().findPath("Button");
    // FarButton's near face is at 120 - 0.05 = 119.95: beyond a reach of 100 and within one of
    // 130. Reach belongs to the question and not to the collider, so two counters on one object
    // can get different answers.
    auto* near = button->add<PressCounter>(100.0f);
    auto* far = engine().findPath("FarButton")->add<PressCounter>(100.0f);
    auto* farWithReach = engine().findPath("FarButton")->add<PressCounter>(130.0f);
    frames(1);
    // Opens the input's frame by hand before the press, so that the press belongs to the frame run
    // right after it. The second frame runs with the pointer still down, and the release comes
    // last.
    auto tapAt = [&](Vec2 pixel) {
        engine().input().beginFrame();
        engine().input().pointerPress(pixel);
        engine().frame(1.0f / 60.0f);
        frames(1);  // held, not gone down again
        engine().input().pointerRelease();
    };
    tapAt({640, 360});
    EXPECT_EQ(near->presses, 1);
    EXPECT_EQ(far->presses, 0);  // out of reach
    EXPECT_EQ(farWithReach->presses, 1);
    tapAt({100, 100});
    EXPECT_EQ(near->presses, 1);
    button->get<Collider>()->setEnabled(false);
    tapAt({640, 360});
    EXPECT_EQ(near->presses, 1);
    // Switched on again, it takes presses from the next frame on, never the one of the frame it came in.
    button->get<Collider>()->setEnabled(true);
    tapAt({640, 360});
    EXPECT_EQ(near->presses, 1);
    // The collider has been on since before this tap, so its press counts.
    tapAt({640, 360});
    EXPECT_EQ(near->presses, 2);
}

// The wheel turns in 90 steps of one degree with a frame after each, so the body has to follow its
// parent through every step and not just arrive at the end.
TEST_F(PhysicsPartsTest, AStuckKinematicBodyTurnsWithTheWheelItIsChildOf) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Wheel", "position": [0, 2, 0], "components": [{"class": "Collider", "shape": "box", "size": [0.1, 2, 2]}]},
        {"name": "Arrow", "position": [-0.35, 2, 0.8], "components": [
            {"class": "RigidBody", "useGravity": false}, {"class": "Collider", "shape": "box", "size": [0.6, 0.03, 0.03]}]}]})"));
    SceneObject* wheel = engine().findPath("Wheel");
    SceneObject* arrow = engine().findPath("Arrow");
    // Made kinematic before it is attached, so that the simulation leaves the arrow's place to its
    // parent. Attaching keeps the world position: the arrow stays 0.8 from the axle along z.
    arrow->get<RigidBody>()->setKinematic(true);
    arrow->setParent(wheel);
    for (int i = 0; i < 90; ++i) {
        wheel->rotate({1, 0, 0}, 1.0f);  // a quarter turn about the axle
        frames(1);
    }
    // A quarter turn about x carries the offset (0, 0.8) in y and z to (-0.8, 0), so y is 2 - 0.8
    // = 1.2; x lies along the axle and doesn't change.
    EXPECT_NEAR(glm::distance(arrow->position(), Vec3(-0.35f, 1.2f, 0)), 0.0f, 1e-3f);
    // The body went round with it: a ray down onto where the arrow now is finds it.
    auto hit = physicsOf(engine())->raycast({-0.35f, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name(), "Arrow");
}

// No frame is run: a push shows in velocity() at once. The impulse is divided by the mass, 4 / 4 =
// 1, which takes Heavy from 2 to 3, while the velocity push gave both bodies the same 2.
TEST_F(PhysicsPartsTest, VelocityPushesIgnoreMassAndImpulsesDoNot) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Light", "components": [{"class": "RigidBody", "mass": 1, "useGravity": false}, {"class": "Collider", "shape": "sphere"}]},
        {"name": "Heavy", "position": [0, 0, 10], "components": [{"class": "RigidBody", "mass": 4, "useGravity": false}, {"class": "Collider", "shape": "sphere"}]}]})"));
    RigidBody* light = engine().findPath("Light")->get<RigidBody>();
    RigidBody* heavy = engine().findPath("Heavy")->get<RigidBody>();
    light->push({2, 0, 0}, Push::velocity);
    heavy->push({2, 0, 0}, Push::velocity);
    EXPECT_NEAR(heavy->velocity().x, 2.0f, 1e-5f);
    heavy->push({4, 0, 0}, Push::impulse);
    EXPECT_NEAR(heavy->velocity().x, 3.0f, 1e-5f);
    EXPECT_NEAR(light->velocity().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsPartsTest, SwitchingCollidersAndBodiesInsideContactsIsSafe) {
    // Sits on Shell and, in the middle of the contact call, removes the other collider, changes
    // the body and destroys its own object. It needs a parent to look for the body on, and
    // destroys its own object last because the parent is reached through it.
    class Breaker : public Script {
    public:
        void contactBegan(const Collision& collision) override {
            if (collision.otherCollider) engine().destroyComponent(collision.otherCollider);
            if (auto* body = sceneObject().parent()->get<RigidBody>()) body->setKinematic(true);
            engine().destroy(&sceneObject());
        }
    };
    ASSERT_TRUE(load(kDrop));
    engine().findPath("Ball/Shell")->add<Breaker>();
    // The frames go on well after the landing, so the simulation also has to step on with
    // everything the contact took away.
    frames(150);
    EXPECT_EQ(engine().find("Shell"), nullptr);
    EXPECT_EQ(engine().findPath("Ground")->get<Collider>(), nullptr);
    EXPECT_TRUE(engine().findPath("Ball")->get<RigidBody>()->isKinematic());
}

// Values the physics can't use are caught while loading: a negative mass, and a mesh index of 7
// where three vertices allow only 0 to 2. The expected texts stop at "mass" and "mesh: ", so the
// rest of the wording is free to change.
TEST_F(PhysicsPartsTest, BrokenBodiesAndShapesAreSceneErrors) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "A", "components": [{"class": "RigidBody", "mass": -2}]}]})"));
    EXPECT_FALSE(
        linesStartingWith("error: test.json:1:43: object \"A\", component \"RigidBody\": rigid body: mass").empty());
    EXPECT_FALSE(load(R"({"objects": [{"name": "M", "components": [
        {"class": "Collider", "shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0, 1, 7]}]}]})"));
    EXPECT_FALSE(linesStartingWith("error: test.json:2:9: object \"M\", component \"Collider\": mesh: ").empty());
}

constexpr const char* kSounds = R"({"objects": [
    {"name": "Music", "components": [{"class": "SoundSource", "clip": "music", "loop": true, "playOnLoad": true}]},
    {"name": "Bow", "components": [{"class": "SoundSource"}]}]})";

// Plays without sound output: the sources keep their own time, moved on by the frames, so the
// state can be tested by counting them.
TEST_F(PhysicsPartsTest, SoundSourcesKeepTheirStateHeadless) {
    ASSERT_TRUE(load(kSounds));
    SoundSource* music = engine().findPath("Music")->get<SoundSource>();
    SoundSource* bow = engine().findPath("Bow")->get<SoundSource>();
    EXPECT_TRUE(music->isPlaying());  // played on load
    EXPECT_FALSE(bow->isPlaying());
    // Bow has no clip of its own; one-shots bring theirs, and the source counts as playing while
    // they last. Three seconds of frames are enough for both to end.
    bow->playOnce({"thud"});
    bow->playOnce({"twang"});
    EXPECT_TRUE(bow->isPlaying());
    frames(60 * 3);
    EXPECT_FALSE(bow->isPlaying());   // one-shots end
    EXPECT_TRUE(music->isPlaying());  // the loop goes on
    music->pause();
    // The time is kept across the pause: 30 paused frames leave it as it was, and 30 more after
    // unPause add 30 / 60 = 0.5 seconds to it.
    const double at = music->time();
    frames(30);
    EXPECT_DOUBLE_EQ(music->time(), at);
    music->unPause();
    frames(30);
    EXPECT_NEAR(music->time(), at + 0.5, 0.02);
    // Switching the object off silences even a looping source.
    engine().findPath("Music")->setActive(false);
    EXPECT_FALSE(music->isPlaying());
}

// Column 68 is where the "clip" field begins, not column 43 where its component does: an error
// about one field points at that field.
TEST_F(PhysicsPartsTest, UnknownSoundClipIsASceneError) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "S", "components": [{"class": "SoundSource", "clip": "kazoo"}]}]})"));
    EXPECT_FALSE(
        linesStartingWith("error: test.json:1:68: object \"S\", component \"SoundSource\", field \"clip\": there is no "
                          "sound clip named \"kazoo\"")
            .empty());
}

}  // namespace
}  // namespace toval::test
