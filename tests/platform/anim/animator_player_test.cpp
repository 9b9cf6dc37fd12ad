/*
 * Drives AnimatorPlayer with small controllers and checks its state, clock, pose and fired events
 * after each step. An advance first looks for a pending trigger that the current state can use; if
 * there is one, it enters the new state at time 0 and the step is used up. Otherwise the clock
 * moves, events passed on the way are returned, and an onEnd transition is taken if the end was
 * reached. Normalised time is the clock divided by the state's length, so it goes beyond 1 in held
 * and looping states.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "anim_test_data.h"
#include "platform/anim/animator_player.h"

namespace toval {
namespace {

using Events = std::vector<std::string_view>;

// The bow as the shot controller drives it.
class BowPlayerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with a fresh player in
    // Idle with no trigger pending.
    AnimatorPlayer bow{test::loadController(test::kBowController)};
};

TEST_F(BowPlayerTest, StartsInTheDefaultState) {
    EXPECT_EQ(bow.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 0);
}

TEST_F(BowPlayerTest, TriggersMoveBetweenStates) {
    bow.setTrigger("hitTrigger");
    // The 0.016 s go into taking the transition; none of it is added to BowString's clock.
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "BowString");
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 0) << "a state is entered at normalised time 0";

    // BowString is 0.5 s long, so 0.25 s is half of it.
    bow.advance(0.25f);
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 0.5f);
    bow.setTrigger("backTrigger");
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "Idle") << "the string can be let go before the pull ends";
}

// BowString does not loop and has no onEnd transition, so the player stays in it. The clock still
// runs: 0.5 s and 0.75 s make 1.25 s, or 2.5 lengths, while the pose stops at the last key.
TEST_F(BowPlayerTest, NormalisedTimeKeepsGrowingWhileHolding) {
    bow.play("BowString");
    bow.advance(0.5f);
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 1);
    bow.advance(0.75f);
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 2.5f);
    EXPECT_EQ(bow.currentStateName(), "BowString");
    EXPECT_EQ(bow.pose().position, glm::vec3(0, 0, -0.06f)) << "a held state keeps its last pose";
}

// A trigger is a flag, not a counter, so the second set changes nothing.
TEST_F(BowPlayerTest, TriggerSetTwiceIsConsumedOnce) {
    bow.setTrigger("hitTrigger");
    bow.setTrigger("hitTrigger");
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "BowString");
    EXPECT_FALSE(bow.isTriggerSet("hitTrigger"));

    bow.setTrigger("backTrigger");
    bow.advance(0.016f);
    // The extra step would carry the bow from Idle back to BowString if a second hitTrigger had
    // been kept.
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "Idle");
}

// Idle has no transition on backTrigger, so ten steps leave it pending. It then lets the string go
// one step after the pull starts, because an advance takes a single transition. Callers who don't
// want that must reset the trigger first.
TEST_F(BowPlayerTest, UnusedTriggerStaysPendingUntilAStateUsesIt) {
    bow.setTrigger("backTrigger");
    for (int frame = 0; frame < 10; ++frame) bow.advance(0.1f);
    EXPECT_EQ(bow.currentStateName(), "Idle");
    EXPECT_TRUE(bow.isTriggerSet("backTrigger"));

    bow.setTrigger("hitTrigger");
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "BowString");
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "Idle") << "the pending trigger fires as soon as it can";
    EXPECT_FALSE(bow.isTriggerSet("backTrigger"));
}

TEST_F(BowPlayerTest, ResetTriggerDropsAPendingOne) {
    bow.setTrigger("backTrigger");
    bow.resetTrigger("backTrigger");
    bow.setTrigger("hitTrigger");
    bow.advance(0.016f);
    // The second step is the one that would have used backTrigger, as in the test above.
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "BowString");
}

// "fire" is not among the controller's triggers, so it is never recorded as pending.
TEST_F(BowPlayerTest, TriggerNoTransitionUsesIsIgnored) {
    bow.setTrigger("fire");
    EXPECT_FALSE(bow.isTriggerSet("fire"));
    bow.advance(0.016f);
    EXPECT_EQ(bow.currentStateName(), "Idle");
}

TEST_F(BowPlayerTest, PoseFollowsTheKeyFrames) {
    bow.play("BowString");
    // A quarter of the 0.5 s state, so each value is a quarter of the way to its last key: -0.06
    // gives -0.015 and -4 gives -1.
    bow.advance(0.125f);
    AnimPose pose = bow.pose();
    ASSERT_TRUE(pose.position && pose.rotation);
    EXPECT_FLOAT_EQ(pose.position->z, -0.015f);
    EXPECT_FLOAT_EQ(pose.rotation->x, -1.0f);
    EXPECT_FALSE(pose.scale.has_value()) << "no scale track: the object's scale is left alone";

    bow.setTrigger("backTrigger");
    bow.advance(0.016f);
    EXPECT_EQ(bow.pose().position, glm::vec3(0.0f)) << "back at rest";
}

// Playing the current state again restarts it, here from 0.8 of its length. An unknown name
// returns false and leaves the state as it was.
TEST_F(BowPlayerTest, PlayJumpsToTheStartOfAState) {
    bow.play("BowString");
    bow.advance(0.4f);
    EXPECT_TRUE(bow.play("BowString"));
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 0);
    EXPECT_FALSE(bow.play("Nock"));
    EXPECT_EQ(bow.currentStateName(), "BowString");
}

TEST_F(BowPlayerTest, SpeedMultipliesTime) {
    bow.play("BowString");
    bow.setSpeed(2);
    // 0.125 s at speed 2 moves the clock by 0.25 s, half of the state's length.
    bow.advance(0.125f);
    EXPECT_FLOAT_EQ(bow.normalizedTime(), 0.5f);
}

// With a zero step or a player speed of 0, even transitions on triggers wait. A negative speed is
// held to 0, so time never runs backwards, and the trigger remains pending for later.
TEST_F(BowPlayerTest, NothingMovesWithoutTime) {
    bow.setTrigger("hitTrigger");
    bow.advance(0);
    EXPECT_EQ(bow.currentStateName(), "Idle") << "a paused game holds";

    bow.setSpeed(-3);
    EXPECT_FLOAT_EQ(bow.speed(), 0);
    bow.advance(0.1f);
    EXPECT_EQ(bow.currentStateName(), "Idle") << "a paused animator holds";
    EXPECT_TRUE(bow.isTriggerSet("hitTrigger"));
}

// Falling, then lying still; a trip from anywhere starts the fall again.
constexpr std::string_view kFallController = R"({
  "default": "Fall",
  "states": [
    { "name": "Fall", "length": 1, "events": [ { "time": 1, "operation": "onLanded" } ] },
    { "name": "Lie", "length": 2, "loop": true },
    { "name": "Slow", "length": 1, "speed": 0.5 },
    { "name": "Frozen", "length": 1, "speed": 0 },
    { "name": "Wobble", "length": 0.5 }
  ],
  "transitions": [
    { "from": "Fall", "to": "Lie", "onEnd": true },
    { "from": "any", "to": "Fall", "trigger": "trip" },
    { "from": "Frozen", "to": "Lie", "trigger": "thaw" },
    { "from": "Frozen", "to": "Wobble", "trigger": "shake" },
    { "from": "Wobble", "to": "Fall", "onEnd": true }
  ]
})";

class FallPlayerTest : public ::testing::Test {
protected:
    AnimatorPlayer fall{test::loadController(kFallController)};
};

TEST_F(FallPlayerTest, OnEndTransitionFiresWhenTheStateEnds) {
    fall.advance(0.6f);
    EXPECT_EQ(fall.currentStateName(), "Fall");
    // The step lands on 1 s, where both the event and the end lie, so one call returns the event
    // and changes state.
    EXPECT_EQ(fall.advance(0.4f), Events{"onLanded"}) << "the end event comes before leaving";
    EXPECT_EQ(fall.currentStateName(), "Lie");
    EXPECT_FLOAT_EQ(fall.normalizedTime(), 0);
}

// Wobble ends after 0.5 s of the 10 s step. The 9.5 s left over are dropped, not carried into
// Fall, which would otherwise finish as well.
TEST_F(FallPlayerTest, OneTransitionPerAdvance) {
    fall.play("Wobble");
    fall.advance(10);
    EXPECT_EQ(fall.currentStateName(), "Fall") << "a long step still leaves Wobble only";
    EXPECT_FLOAT_EQ(fall.normalizedTime(), 0);
    fall.advance(10);
    EXPECT_EQ(fall.currentStateName(), "Lie");
}

// From 0.9 s, a step of 0.5 s would pass the end, fire onLanded and lead to Lie. The trigger is
// looked at first, so none of that happens.
TEST_F(FallPlayerTest, TriggerWinsOverTheEnd) {
    fall.advance(0.9f);
    fall.setTrigger("trip");
    EXPECT_EQ(fall.advance(0.5f), Events{}) << "the clock of the state left does not move";
    EXPECT_EQ(fall.currentStateName(), "Fall");
    EXPECT_FLOAT_EQ(fall.normalizedTime(), 0) << "an any-state transition restarts the current state";
}

// The order in the file decides, not the order of the setTrigger calls: thaw is listed before
// shake. Only the trigger that was used is cleared.
TEST_F(FallPlayerTest, EarlierTransitionInTheListWins) {
    fall.play("Frozen");
    fall.setTrigger("shake");
    fall.setTrigger("thaw");
    fall.advance(0.1f);
    EXPECT_EQ(fall.currentStateName(), "Lie");
    EXPECT_TRUE(fall.isTriggerSet("shake"));
}

TEST_F(FallPlayerTest, StateSpeedScalesItsClock) {
    fall.play("Slow");
    fall.setSpeed(3);
    fall.advance(0.5f);
    // 0.5 s times the player's 3 times the state's 0.5 gives 0.75 s of a 1 s state.
    EXPECT_FLOAT_EQ(fall.normalizedTime(), 0.75f);
}

// A speed set at run time is held with the state's to the fastest a state plays at: 100 times the state's
// 0.5 plays at 50; 1000 times it, at 100, not 500.
TEST_F(FallPlayerTest, TheSpeedAStatePlaysAtIsHeldAsAProduct) {
    for (const auto& [speed, playsAt] : {std::pair{100.0f, 50.0f}, std::pair{1000.0f, kFastestSpeed}}) {
        // Playing the state again puts the clock back to 0, so the second round does not add to
        // the first.
        fall.play("Slow");
        fall.setSpeed(speed);
        fall.advance(0.5f);
        EXPECT_FLOAT_EQ(fall.normalizedTime(), playsAt * 0.5f) << "lengths of 1 s after 0.5 s at " << speed;
    }
}

// A state's own speed of 0 stops its clock but not its triggers, unlike a player speed of 0, which
// holds both.
TEST_F(FallPlayerTest, StoppedStateStillLeavesOnATrigger) {
    fall.play("Frozen");
    fall.advance(5);
    EXPECT_FLOAT_EQ(fall.normalizedTime(), 0);
    fall.setTrigger("thaw");
    fall.advance(0.1f);
    EXPECT_EQ(fall.currentStateName(), "Lie");
}

TEST_F(FallPlayerTest, LoopingNormalisedTimeCountsLoops) {
    fall.play("Lie");
    fall.advance(5);
    // Lie is 2 s long, so 5 s make two and a half loops.
    EXPECT_FLOAT_EQ(fall.normalizedTime(), 2.5f);
    EXPECT_EQ(fall.currentStateName(), "Lie");
}

constexpr std::string_view kEventController = R"({
  "default": "Draw",
  "states": [
    { "name": "Draw", "length": 0.5, "events": [
        { "time": 0.5, "operation": "end" }, { "time": 0, "operation": "start" },
        { "time": 0.25, "operation": "mid" } ] },
    { "name": "Spin", "length": 1, "loop": true, "events": [
        { "time": 0.25, "operation": "a" }, { "time": 0.75, "operation": "b" } ] },
    { "name": "Tick", "length": 1, "loop": true, "events": [ { "time": 0, "operation": "tick" } ],
      "keys": { "scale": [ { "t": 0, "value": [1, 1, 1] }, { "t": 1, "value": [3, 3, 3] } ] } }
  ]
})";

class EventPlayerTest : public ::testing::Test {
protected:
    AnimatorPlayer player{test::loadController(kEventController)};
};

// A step covers the times after its start up to and including its end, so mid at 0.25 fires in the
// step that ends there and not in the next. The first step after entry also includes time 0, which
// is how start fires.
TEST_F(EventPlayerTest, HeldStateFiresEachEventOnce) {
    EXPECT_EQ(player.advance(0.1f), Events{"start"});
    EXPECT_EQ(player.advance(0.15f), Events{"mid"}) << "an event exactly at the step's end fires";
    EXPECT_EQ(player.advance(0.25f), Events{"end"});
    EXPECT_EQ(player.advance(1), Events{}) << "holding passes nothing new";
}

TEST_F(EventPlayerTest, LongStepFiresEveryEventInOrder) {
    EXPECT_EQ(player.advance(10), (Events{"start", "mid", "end"}));
    player.play("Draw");
    EXPECT_EQ(player.advance(10), (Events{"start", "mid", "end"})) << "play restarts the events";
}

TEST_F(EventPlayerTest, LoopFiresOncePerCrossing) {
    player.play("Spin");
    EXPECT_EQ(player.advance(0.5f), Events{"a"});
    EXPECT_EQ(player.advance(0.5f), Events{"b"});
    // The clock goes from 1 to 3.5, passing a at 1.25, 2.25 and 3.25 and b at 1.75 and 2.75.
    EXPECT_EQ(player.advance(2.5f), (Events{"a", "b", "a", "b", "a"}));
    EXPECT_FLOAT_EQ(player.normalizedTime(), 3.5f);
}

TEST_F(EventPlayerTest, EventAtTheLoopStartFiresOnEntryAndEachWrap) {
    player.play("Tick");
    EXPECT_EQ(player.advance(0.5f), Events{"tick"});
    EXPECT_EQ(player.advance(0.5f), Events{"tick"});
    EXPECT_EQ(player.advance(0.5f), Events{});
    // From 1.5 to 3.5 the loop starts over at 2 and at 3, hence two ticks.
    EXPECT_EQ(player.advance(2), (Events{"tick", "tick"}));
}

TEST_F(EventPlayerTest, LoopingPoseWraps) {
    player.play("Tick");
    player.advance(2.25f);
    ASSERT_TRUE(player.pose().scale.has_value());
    // 2.25 loops wrap to 0.25, and a quarter of the way from 1 to 3 is 1.5.
    EXPECT_FLOAT_EQ(player.pose().scale->x, 1.5f);
    EXPECT_FALSE(player.pose().position.has_value());
}

}  // namespace
}  // namespace toval
