/*
 * Pins down the order in which a frame runs script callbacks, and how waits, delayed calls,
 * destruction, spawning and deactivation fit into it. The tests load small scenes with Probe
 * components or attach a Sequencer in code, advance a number of frames, then compare log lines,
 * counters or the engine's state. The number after @ in a log line is the frame count at that
 * moment. Waits and delays run on game time, which the time scale slows down or stops.
 */
#include <gtest/gtest.h>

#include "support/test_classes.h"

namespace toval::test {
namespace {

using Lines = std::vector<std::string>;

class FrameTest : public CoreTest {};

// Frames of 0.015 s at the default 0.02 s physics step: frame 0 owes no step, frame 1 owes one.
TEST_F(FrameTest, CallbacksRunInFrameOrder) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "label": "A", "waitSeconds": 0}]}]})"));
    // Awake runs during the load itself, before any frame; start waits for the first frame.
    EXPECT_EQ(lines(), Lines{"A awake @0"});
    // After frame 0 the physics clock holds 0.015 s, short of a 0.02 s step. Frame 1 brings it to
    // 0.030 s, which pays for one step and leaves 0.010 s.
    frames(2, 0.015f);
    // Even a wait of 0 s gives up control: it ends after update in the same frame, not straight
    // after it begins.
    EXPECT_EQ(lines(), (Lines{"A awake @0", "A start @0", "A wait begins @0", "A update @0", "A wait ends @0",
                              "A onGUI @0", "A fixedUpdate @1", "A update @1", "A onGUI @1"}));
}

TEST_F(FrameTest, ObjectDestroyedWhenLoadedNeverStarts) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Doomed", "components": [{"class": "Probe", "label": "D", "destroySelfOnAwake": true}]},
        {"name": "Other", "components": [{"class": "Probe", "label": "O", "logUpdates": false}]}]})"));
    frames(3);
    // Awake has already run when the object destroys itself, so onDestroy still follows, but start
    // and the updates do not.
    EXPECT_EQ(linesStartingWith("D "), (Lines{"D awake @0", "D onDestroy @0"}));
    EXPECT_EQ(engine().find("Doomed"), nullptr);
    EXPECT_TRUE(logged("O start @0"));
}

TEST_F(FrameTest, WaitsCountGameTime) {
    // Frames of 1/64 s keep the sums exact. The wait starts on frame 0, at game time 1/64 s.
    constexpr float kFrame = 1.0f / 64.0f;
    struct Case {
        float timeScale;
        int framesToEnd;  // the 1 s wait ends on this frame
    };
    // At full speed the wait runs from 1/64 s to 65/64 s, and frame k brings game time to (k+1)/64
    // s, so it ends on frame 64. At half speed each frame adds 1/128 s, which gives 129/128 s and
    // frame 128.
    for (const Case c : {Case{1.0f, 64}, Case{0.5f, 128}}) {
        // A new engine for each case, so that frame numbers and log lines start afresh.
        SetUp();
        engine().time().setTimeScale(c.timeScale);
        ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
            {"class": "Probe", "label": "A", "logUpdates": false, "waitSeconds": 1}]}]})"));
        frames(c.framesToEnd, kFrame);
        // Frames are numbered from 0, so framesToEnd frames stop just short of the frame on which
        // the wait ends.
        EXPECT_TRUE(linesStartingWith("A wait ends").empty()) << c.timeScale;
        frames(1, kFrame);
        EXPECT_TRUE(logged("A wait ends @" + std::to_string(c.framesToEnd))) << c.timeScale;
    }
}

TEST_F(FrameTest, NothingWaitsOutAtTimeScaleZero) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
        {"class": "Probe", "label": "A", "waitSeconds": 0.1}]}]})"));
    // Scale 0 holds back physics steps as well as waits. The sequence is not cancelled: it is
    // still counted as running at the end.
    engine().time().setTimeScale(0.0f);
    frames(60);
    EXPECT_FALSE(logged("A wait ends @59"));
    EXPECT_TRUE(linesStartingWith("A fixedUpdate").empty());
    EXPECT_EQ(engine().runningSequences(), 1u);
}

// Provides bare sequences for the tests. They are handed to startSequence under a name, and that
// name is what stopSequences matches.
class Sequencer : public Script {
public:
    int ended = 0;
    Sequence wait(float seconds, bool stopOthers) {
        co_await waitSeconds(seconds);
        ++ended;
        // The name also matches the sequence executing this line, so the count is raised before
        // it.
        if (stopOthers) stopSequences("wait");
    }
    Sequence untilEndOfFrame() {
        co_await waitEndOfFrame();
        log("end of frame " + std::to_string(time().frameCount()));
        co_await waitNextFrame();
        log("next frame " + std::to_string(time().frameCount()));
    }
};

TEST_F(FrameTest, StoppingByNameStopsEverySequenceOfThatName) {
    GameObject* object = engine().createObject("S");
    auto* script = object->add<Sequencer>();
    script->startSequence("wait", script->wait(0.5f, true));
    script->startSequence("wait", script->wait(1.0f, false));
    script->startSequence("other", script->wait(1.0f, false));
    EXPECT_EQ(engine().runningSequences(), 3u);
    // Ninety frames outlast the 1 s waits, so a second "wait" that had not been stopped would
    // bring the count to 3.
    frames(90);
    // The first to finish ends the second "wait"; "other" is untouched.
    EXPECT_EQ(script->ended, 2);
    EXPECT_EQ(engine().runningSequences(), 0u);
}

TEST_F(FrameTest, DeactivatingEndsSequencesForGood) {
    GameObject* parent = engine().createObject("P");
    GameObject* child = engine().createObject("C", parent);
    auto* script = child->add<Sequencer>();
    script->startSequence("wait", script->wait(0.1f, false));
    // Switching off the parent is enough to end the child's sequence. It is dropped and not
    // paused: 12 more frames after reactivation do not complete it.
    parent->setActive(false);
    frames(12);
    parent->setActive(true);
    frames(12);
    EXPECT_EQ(script->ended, 0);
    EXPECT_EQ(engine().runningSequences(), 0u);
}

TEST_F(FrameTest, EndOfFrameAndNextFrameWaits) {
    auto* script = engine().createObject("S")->add<Sequencer>();
    script->startSequence("eof", script->untilEndOfFrame());
    frames(3);
    // The next-frame wait begins at the end of frame 0 and resumes in frame 1; the third frame
    // adds nothing.
    EXPECT_EQ(lines(), (Lines{"end of frame 0", "next frame 1"}));
}

TEST_F(FrameTest, DelayedDestroyAndDelayedCallsCountGameTime) {
    GameObject* object = engine().createObject("Short");
    auto* script = object->add<Sequencer>();
    int calls = 0;
    script->callAfter(0.5f, [&] { ++calls; });
    engine().destroy(object, 1.0f);
    // At half speed the call due at 0.5 s of game time takes about 60 frames and the destruction
    // at 1 s about 120. Hence no call after 59 frames and one after 61, with the object still
    // there after 111 and gone after 131.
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

TEST_F(FrameTest, DestroyedObjectTestsAsGoneAtOnceAndIsFreedAtFrameEnd) {
    GameObject* object = engine().createObject("Gone");
    GameObject* child = engine().createObject("Child", object);
    // The references are taken while the objects are alive. Destroying the parent must turn both
    // false at once, although the objects themselves last until the end of the frame.
    ObjectRef ref = object->ref();
    ObjectRef childRef = child->ref();
    engine().destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine().find("Gone"), nullptr);
    frames(1);
    EXPECT_EQ(engine().roots().size(), 0u);
}

TEST_F(FrameTest, SpawnedCopyWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "T", "active": false, "components": [{"class": "Probe", "label": "T"}]}]})"));
    frames(1);
    EXPECT_TRUE(lines().empty());
    GameObject* copy = engine().spawn(*engine().findPath("T"), {1, 2, 3}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(copy->activeSelf());
    // The source object is inactive and has logged nothing, yet its copy is active and its awake
    // runs inside spawn, before the next frame.
    EXPECT_EQ(lines(), Lines{"T awake @1"});
    frames(1);
    EXPECT_EQ(lines(), (Lines{"T awake @1", "T start @1", "T fixedUpdate @1", "T update @1", "T onGUI @1"}));
}

TEST_F(FrameTest, FocusReachesLiveScripts) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [
        {"class": "Probe", "label": "A", "logUpdates": false}]}]})"));
    engine().notifyFocus(false);
    EXPECT_TRUE(logged("A focus false @0"));
}

TEST_F(FrameTest, ClassFieldsReturnToProgramStartValuesInANewRun) {
    // shared belongs to the class and outlives any one engine, so without the reset in a new run
    // the 99 would leak into later tests.
    Probe::shared = 99;
    SetUp();
    EXPECT_EQ(Probe::shared, 7);
}

}  // namespace
}  // namespace toval::test
