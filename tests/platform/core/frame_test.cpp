/*
 * Checks what the engine does within a frame and from one frame to the next: the order of script
 * callbacks, physics steps, waits, delayed calls, destruction, repeated log errors, handles and
 * world poses. A test builds objects from JSON text or with createObject, advances by a number of
 * frames, then reads the logged lines, where Probe ends its own with @ and the frame number, or
 * asks the engine directly. Sequencer and Complainer add the behaviour Probe is not used for.
 * Tests that loop over cases call SetUp again, so each case starts on a new engine at frame 0.
 */
#include <gtest/gtest.h>

#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;

class FrameTest : public EngineFixture {};

// Frames of 0.015 s at the default 0.02 s physics step: frame 0 owes no step, frame 1 owes one.
TEST_F(FrameTest, CallbacksRunInFrameOrder) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "label": "A", "waitSeconds": 0}]}]})"));
    EXPECT_EQ(lines(), Lines{"A loaded @0"});
    frames(2, 0.015f);
    // A wait of zero seconds still lets everyFrame run before it ends, but ends in the same frame.
    // By frame 1 the frames add up to 0.030 s, more than one step of 0.02 s, so the step comes in
    // that frame, ahead of everyFrame.
    EXPECT_EQ(lines(), (Lines{"A loaded @0", "A firstFrame @0", "A wait begins @0", "A everyFrame @0", "A wait ends @0",
                              "A guiPass @0", "A physicsStep @1", "A everyFrame @1", "A guiPass @1"}));
}

TEST_F(FrameTest, ObjectDestroyedWhenLoadedNeverStarts) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Doomed", "components": [{"class": "Probe", "label": "D", "destroySelfOnLoad": true}]},
        {"name": "Other", "components": [{"class": "Probe", "label": "O", "logFrames": false}]}]})"));
    frames(3);
    // The comparison covers each line D wrote in three frames, so a later callback would fail it.
    // O, loaded from the same scene, must start as usual.
    EXPECT_EQ(linesStartingWith("D "), (Lines{"D loaded @0", "D destroying @0"}));
    EXPECT_EQ(engine().find("Doomed"), nullptr);
    EXPECT_TRUE(logged("O firstFrame @0"));
}

TEST_F(FrameTest, WaitsCountGameTime) {
    // Frames of 1/64 s keep the sums exact. The wait starts on frame 0, at game time 1/64 s.
    constexpr float kFrame = 1.0f / 64.0f;
    struct Case {
        float timeScale;
        int framesToEnd;  // the 1 s wait ends on this frame
    };
    for (const Case c : {Case{1.0f, 64}, Case{0.5f, 128}}) {
        SetUp();
        ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
            {"class": "Probe", "label": "A", "logFrames": false, "waitSeconds": 1}]}]})"));
        engine().time().setTimeScale(c.timeScale);
        // At full speed the wait begins at 1/64 s and is due at 65/64 s, the time of frame 64.
        // That is the 65th frame, so 64 frames must not end it and one more must. At half speed a
        // frame adds 1/128 s, and the same sum gives frame 128.
        frames(c.framesToEnd, kFrame);
        EXPECT_TRUE(linesStartingWith("A wait ends").empty()) << c.timeScale;
        frames(1, kFrame);
        EXPECT_TRUE(logged("A wait ends @" + std::to_string(c.framesToEnd))) << c.timeScale;
    }
}

TEST_F(FrameTest, NothingWaitsOutAtTimeScaleZero) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
        {"class": "Probe", "label": "A", "waitSeconds": 0.1}]}]})"));
    engine().time().setTimeScale(0.0f);
    frames(60);
    EXPECT_FALSE(logged("A wait ends @59"));
    EXPECT_TRUE(linesStartingWith("A physicsStep").empty());
    // The sequence is still there, waiting, rather than ended or thrown away.
    EXPECT_EQ(engine().runningSequences(), 1u);
}

// A frame that owes more physics steps than the engine runs in one ends after the most it runs, and the rest
// of the owed time is dropped rather than carried into the next frame.
TEST_F(FrameTest, AFrameRunsAtMostItsPhysicsStepsAndDropsTheRest) {
    struct Case {
        const char* what;
        float timeScale;
        float physicsStep;
        float frameSeconds;
    };
    // Frame length times scale over step asks for about 8e29, 1e9 and 1e39 steps. The first and
    // last do not fit a 64-bit integer, and the last is beyond the range of a float, so the limit
    // has to hold before such a number is turned into a count.
    for (const Case c : {Case{"extreme time scale", 1e30f, 0.02f, 1.0f / 60.0f},
                         Case{"tiny physics step", 1.0f, 1e-9f, 1.0f}, Case{"both", 1e30f, 1e-9f, 1.0f}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"class": "Probe", "label": "A"}]}]})"));
        engine().time().setTimeScale(c.timeScale);
        engine().time().setPhysicsStepTime(c.physicsStep);
        frames(1, c.frameSeconds);
        EXPECT_EQ(linesStartingWith("A physicsStep @0").size(), size_t(Engine::kMostPhysicsStepsPerFrame));
        // guiPass comes after the physics steps, so this line shows that the frame went on to its
        // end.
        EXPECT_TRUE(logged("A guiPass @0"));
        engine().time().setTimeScale(1.0f);
        engine().time().setPhysicsStepTime(0.02f);
        // At normal settings 0.015 s is less than one step of 0.02 s, so a step in this frame
        // could only come from time carried over.
        frames(1, 0.015f);
        EXPECT_TRUE(linesStartingWith("A physicsStep @1").empty());
    }
}

// Supplies sequences to start under a chosen name. A sequence stopped while it waits never reaches
// the count, so ended tells waits that finished from waits that were stopped.
class Sequencer : public Script {
public:
    int ended = 0;
    Sequence wait(float seconds, bool stopOthers) {
        co_await waitSeconds(seconds);
        // Counted before the stop, because this sequence may itself run under the name "wait" that
        // the stop applies to.
        ++ended;
        if (stopOthers) stopSequences("wait");
    }
    // Logs the frame number after each of the two waits, so the lines show in which frame each one
    // ended.
    Sequence untilEndOfFrame() {
        co_await waitEndOfFrame();
        log("end of frame " + std::to_string(time().frameCount()));
        co_await waitNextFrame();
        log("next frame " + std::to_string(time().frameCount()));
    }
};

// Writes the errors it is given, once per frame, as a script whose every event fails would.
class Complainer : public Script {
public:
    // Filled by the test after the script is added and before the first frame.
    std::vector<std::string> errors;
    void everyFrame() override {
        for (const std::string& error : errors) engine().log().error(error);
    }
};

// The same error again is counted, not written: the count follows when another line comes or the frame ends.
TEST_F(FrameTest, ARepeatedErrorIsWrittenOnceWithItsCount) {
    struct Case {
        const char* what;
        std::vector<std::string> errors;  // written on each frame
        int frames;
        Lines written;
    };
    const std::vector<std::string> thousand(1000, "no operation \"o\"");
    std::vector<std::string> thenOther = thousand;
    thenOther.insert(thenOther.end(), {"other", "other"});
    // The first of 1000 equal errors is written as it comes, which leaves 999 for the count. Over
    // two frames both lines appear twice, because the end of a frame closes the run. In
    // "alternating" nothing is joined, as an error is compared only with the line just before it.
    const Case cases[] = {
        {"once", {"a"}, 1, {"error: a"}},
        {"a thousand times, then the frame ends",
         thousand,
         2,
         {"error: no operation \"o\"", "error: no operation \"o\" (repeated 999 times)", "error: no operation \"o\"",
          "error: no operation \"o\" (repeated 999 times)"}},
        {"a thousand times, then another twice",
         thenOther,
         1,
         {"error: no operation \"o\"", "error: no operation \"o\" (repeated 999 times)", "error: other",
          "error: other (repeated once)"}},
        {"alternating", {"a", "b", "a"}, 1, {"error: a", "error: b", "error: a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        engine().createObject("C")->add<Complainer>()->errors = c.errors;
        frames(c.frames);
        EXPECT_EQ(lines(), c.written);
    }
}

// A line of another kind between two equal errors ends the run, and a flush writes the count of one left open.
TEST_F(FrameTest, ARunOfRepeatsEndsAtAnyOtherLineAndAtAFlush) {
    // No frame runs in this test, so the last count can come from the flush alone. Two equal
    // errors are one repeat, written as "once"; three are two.
    log_->error("x");
    log_->error("x");
    log_->write("script line");
    log_->error("x");
    log_->error("x");
    log_->error("x");
    log_->flush();
    EXPECT_EQ(lines(), (Lines{"error: x", "error: x (repeated once)", "script line", "error: x",
                              "error: x (repeated 2 times)"}));
}

TEST_F(FrameTest, StoppingByNameStopsEverySequenceOfThatName) {
    SceneObject* object = engine().createObject("S");
    auto* script = object->add<Sequencer>();
    // This wait ends at 0.5 s and stops its name, which takes the second "wait" before its 1 s is
    // up. "other" ends by itself, so two of the three reach the count.
    script->startSequence("wait", script->wait(0.5f, true));
    script->startSequence("wait", script->wait(1.0f, false));
    script->startSequence("other", script->wait(1.0f, false));
    EXPECT_EQ(engine().runningSequences(), 3u);
    frames(90);
    // The first to finish ends the second "wait"; "other" is untouched.
    EXPECT_EQ(script->ended, 2);
    EXPECT_EQ(engine().runningSequences(), 0u);
}

TEST_F(FrameTest, DeactivatingEndsSequencesForGood) {
    SceneObject* parent = engine().createObject("P");
    SceneObject* child = engine().createObject("C", parent);
    auto* script = child->add<Sequencer>();
    script->startSequence("wait", script->wait(0.1f, false));
    // The script sits on the child, which goes inactive through its parent although its own
    // setting is untouched.
    parent->setActive(false);
    frames(12);
    parent->setActive(true);
    // Long enough for a wait of 0.1 s to finish if it had only been paused; the count must stay at
    // 0.
    frames(12);
    EXPECT_EQ(script->ended, 0);
    EXPECT_EQ(engine().runningSequences(), 0u);
}

TEST_F(FrameTest, EndOfFrameAndNextFrameWaits) {
    auto* script = engine().createObject("S")->add<Sequencer>();
    script->startSequence("eof", script->untilEndOfFrame());
    // One frame more than needed, to show that each wait ends once and in the earliest frame it
    // can.
    frames(3);
    EXPECT_EQ(lines(), (Lines{"end of frame 0", "next frame 1"}));
}

TEST_F(FrameTest, DelayedDestroyAndDelayedCallsCountGameTime) {
    SceneObject* object = engine().createObject("Short");
    auto* script = object->add<Sequencer>();
    int calls = 0;
    script->callAfter(0.5f, [&] { ++calls; });
    engine().destroy(object, 1.0f);
    // At half speed the 0.5 s call is due at about frame 60 and the 1 s destroy at about frame
    // 120. The totals checked below, 59 and 61, then 111 and 131 frames, lie on either side of
    // each.
    engine().time().setTimeScale(0.5f);
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    frames(50);
    EXPECT_NE(engine().find("Short"), nullptr);
    frames(20);
    EXPECT_EQ(engine().find("Short"), nullptr);
}

// Game time keeps its frames' length however long the game has run: at ten days a float clock no longer
// moves by a frame, and nothing that waits would ever end.
TEST_F(FrameTest, WaitsDelayedCallsAndDestroysEndAfterDaysOfPlay) {
    constexpr float kFrame = 1.0f / 64.0f;
    // Ten days are 864,000 s, where neighbouring floats lie 1/16 s apart, so adding a frame of
    // 1/64 s would change nothing. At 400 days they lie 4 s apart.
    for (const double startedAt : {0.0, 10 * 86400.0, 400 * 86400.0}) {
        SCOPED_TRACE(startedAt);
        SetUp();
        // Must come before the load and the delayed calls, so that their due times are worked out
        // from the late clock.
        engine().time().skipAhead(startedAt);
        ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
            {"class": "Probe", "label": "A", "logFrames": false, "waitSeconds": 1}]}]})"));
        SceneObject* object = engine().createObject("Short");
        int calls = 0;
        object->add<Sequencer>()->callAfter(0.5f, [&] { ++calls; });
        engine().destroy(object, 0.75f);
        // The call is due after 32 frames and the destroy after 48, so 33 and then 49 frames are
        // just past each. The Probe's wait begins in frame 0, one frame later, and ends in frame
        // 64, the 65th.
        frames(33, kFrame);
        EXPECT_EQ(calls, 1);
        EXPECT_NE(engine().find("Short"), nullptr);
        frames(16, kFrame);
        EXPECT_EQ(engine().find("Short"), nullptr);
        frames(16, kFrame);
        EXPECT_TRUE(logged("A wait ends @64"));
    }
}

TEST(GameTime, IsTheSumOfItsFramesWithoutDrift) {
    Time time;
    constexpr int kFrames = 6'000'000;  // 100,000 s at 60 frames a second
    for (int i = 0; i < kFrames; ++i) time.beginFrame(1.0 / 60.0);
    // The tolerance is much finer than a float could show: near 100,000 s neighbouring floats are
    // 1/128 s apart.
    EXPECT_NEAR(time.time(), 100'000.0, 1e-4);
    EXPECT_FLOAT_EQ(time.frameTime(), 1.0f / 60.0f);
}

TEST_F(FrameTest, DestroyedObjectTestsAsGoneAtOnceAndIsFreedAtFrameEnd) {
    SceneObject* object = engine().createObject("Gone");
    SceneObject* child = engine().createObject("Child", object);
    // The handles are taken while both objects are alive; after destroy they are what the test may
    // still ask, since the plain pointers lead to objects about to be freed.
    ObjectRef ref = object->ref();
    ObjectRef childRef = child->ref();
    engine().destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine().find("Gone"), nullptr);
    frames(1);
    EXPECT_EQ(engine().roots().size(), 0u);
}

// A handle used while it points nowhere ends the game; when it is a script's field, the message names the
// field, the script and its object.
TEST_F(FrameTest, AHandleUsedPointingNowhereNamesItsFieldScriptAndObject) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Gone"}, {"name": "Holder", "children": [{"name": "Watcher",
        "components": [{"class": "Probe", "logFrames": false, "partner": null}]}]}]})"));
    Probe& probe = *engine().findPath("Holder/Watcher")->get<Probe>();
    // EXPECT_DEATH runs the statement in a child process, so the fatal error ends the child and
    // the test goes on with the same probe. target is not named in the JSON, hence "never set".
    EXPECT_DEATH(probe.target->name(),
                 "fatal: a script used an object that was never set: field \"target\" of Probe on \"Holder/Watcher\"");
    // "Gone" exists but has no components, so the handle finds its object and fails only on the
    // missing Probe.
    probe.partner = Ref<Probe>(engine().find("Gone")->ref());
    EXPECT_DEATH(probe.partner->label,
                 "fatal: a script used a component the object does not carry: field \"partner\" of Probe on "
                 "\"Holder/Watcher\"");
    probe.target = engine().find("Gone");
    // The field still refers to the destroyed object, which gives the third message: neither never
    // set nor lacking a component.
    engine().destroy(engine().find("Gone"));
    EXPECT_DEATH(probe.target->name(), "an object that is gone: field \"target\" of Probe on \"Holder/Watcher\"");
    const ObjectRef copy = probe.target;  // not a field: the message can name no field
    EXPECT_DEATH(copy->name(), "fatal: a script used an object that is gone\n");
}

TEST_F(FrameTest, SpawnedCopyWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "T", "active": false, "components": [{"class": "Probe", "label": "T"}]}]})"));
    // The object is inactive, so a whole frame passes without a single callback.
    frames(1);
    EXPECT_TRUE(lines().empty());
    // The copy is active although its source is not, and its loaded line is there before any
    // further frame runs. It carries @1 because frame 0 is over.
    SceneObject* copy = engine().spawn(*engine().findPath("T"), {1, 2, 3}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(copy->ownActive());
    EXPECT_EQ(lines(), Lines{"T loaded @1"});
    frames(1);
    EXPECT_EQ(lines(),
              (Lines{"T loaded @1", "T firstFrame @1", "T physicsStep @1", "T everyFrame @1", "T guiPass @1"}));
}

TEST_F(FrameTest, FocusReachesLiveScripts) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
        {"class": "Probe", "label": "A", "logFrames": false}]}]})"));
    engine().notifyFocus(false);
    EXPECT_TRUE(logged("A focus false @0"));
}

TEST_F(FrameTest, ClassFieldsReturnToProgramStartValuesInANewRun) {
    // A class field outlives the engine, so SetUp has to put the starting value 7 back or one test
    // would see what another left.
    Probe::shared = 99;
    SetUp();
    EXPECT_EQ(Probe::shared, 7);
}

// World poses are kept between frames; every kind of move above an object still reaches it at once.
TEST_F(FrameTest, WorldPosesFollowEveryMoveAboveThem) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Top", "position": [1, 0, 0], "children": [
            {"name": "Mid", "position": [0, 1, 0], "children": [{"name": "Leaf", "position": [0, 0, 1]}]}]},
        {"name": "Other", "position": [10, 0, 0]}]})"));
    SceneObject& top = *engine().findPath("Top");
    SceneObject& mid = *engine().findPath("Top/Mid");
    SceneObject& leaf = *engine().findPath("Top/Mid/Leaf");
    SceneObject& other = *engine().findPath("Other");
    const auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
    // Reading the position also makes the engine work out the pose. The reads between the moves
    // therefore matter: a move that failed to reach the leaf would show the earlier value.
    EXPECT_TRUE(near(leaf.position(), {1, 1, 1}));
    frames(1);
    top.setLocalPosition({2, 0, 0});
    EXPECT_TRUE(near(leaf.position(), {2, 1, 1}));
    // A yaw of 90 takes the leaf's offset (0, 0, 1) to (1, 0, 0), so the leaf is at 2 + 1 = 3
    // along x and at 0 along z.
    mid.setLocalEuler({0, 90, 0});
    EXPECT_TRUE(near(leaf.position(), {3, 1, 0}));
    // The scale doubles both offsets below Top but not Top's own position: x is 2 + 2 * 1 = 4 and
    // y is 2 * 1 = 2.
    top.setLocalScale(Vec3(2.0f));
    EXPECT_TRUE(near(leaf.position(), {4, 2, 0}));
    // With false Mid keeps its local position and turn, not its place in the world. It also leaves
    // Top's scale behind, so the leaf lands at (10 + 1, 1, 0).
    mid.setParent(&other, false);
    EXPECT_TRUE(near(leaf.position(), {11, 1, 0}));
    other.setPosition({0, 0, 0});
    EXPECT_TRUE(near(leaf.position(), {1, 1, 0}));
    // Column 3 of a glm matrix holds the translation, so the matrix and the position must agree
    // after these moves.
    EXPECT_TRUE(near(Vec3(leaf.worldMatrix()[3]), leaf.position()));
}

}  // namespace
}  // namespace toval::test
