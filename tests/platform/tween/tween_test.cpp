/*
 * Drives a tween by hand with chosen time steps and reads back its value, direction and playing
 * state. A play starts with playForward or playBackward, advance then moves it, and a true return
 * marks the step on which the play ends. The helper curve runs from 0 to 10 in one second, so a
 * value is ten times the position in seconds, and steps such as 0.25 are exact in binary.
 */
#include <gtest/gtest.h>

#include "platform/tween/tween.h"

namespace toval {
namespace {

TweenCurve<float> zeroToTen(TweenStyle style = TweenStyle::Once, float delay = 0) {
    return {.from = 0, .to = 10, .duration = 1, .delay = delay, .style = style};
}

// How many advances of `dt` report a finish over `frames` frames.
int finishesOver(Tween<float>& tween, int frames, float dt) {
    int finishes = 0;
    // Keeps advancing after a finish, so a second report would be counted too.
    for (int frame = 0; frame < frames; ++frame) finishes += tween.advance(dt) ? 1 : 0;
    return finishes;
}

TEST(TweenTest, RestsAtFromUntilPlayed) {
    Tween<float> tween(zeroToTen());
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_FALSE(tween.advance(1));
    EXPECT_EQ(tween.value(), 0);
}

TEST(TweenTest, ForwardReachesToAndFinishesOnce) {
    Tween<float> tween(zeroToTen());
    tween.playForward();
    EXPECT_FALSE(tween.advance(0.25f));
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);
    EXPECT_TRUE(tween.isPlaying());

    // 0.25 s is already played, so the eighth step of 0.1 passes the end at 1.05 and the other 22
    // must report nothing.
    EXPECT_EQ(finishesOver(tween, 30, 0.1f), 1);
    EXPECT_EQ(tween.value(), 10);
    EXPECT_FALSE(tween.isPlaying());
}

TEST(TweenTest, OvershootFinishesOnceExactlyAtTheEnd) {
    Tween<float> tween(zeroToTen());
    tween.playForward();
    EXPECT_TRUE(tween.advance(7.3f));
    EXPECT_EQ(tween.value(), 10);
    EXPECT_FALSE(tween.advance(1));

    // Had the position stayed at 7.3, half a second back would leave 6.8 and the value would still
    // be 10.
    tween.playBackward();
    tween.advance(0.5f);
    EXPECT_FLOAT_EQ(tween.value(), 5) << "turning back starts from the end, not from beyond it";
}

TEST(TweenTest, BackwardReturnsFromWhereItIs) {
    Tween<float> tween(zeroToTen());
    tween.playForward();
    tween.advance(0.75f);
    tween.playBackward();
    // The position goes from 0.75 to 0.25. The next 0.5 s would pass the start, so it is cut off
    // at 0, which counts as a finish as well.
    EXPECT_FALSE(tween.advance(0.5f));
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);
    EXPECT_TRUE(tween.advance(0.5f));
    EXPECT_EQ(tween.value(), 0);
    EXPECT_FALSE(tween.isPlaying());
}

TEST(TweenTest, EachPlayFinishesOnce) {
    Tween<float> tween(zeroToTen());
    tween.playForward();
    EXPECT_EQ(finishesOver(tween, 20, 0.1f), 1);
    tween.playForward();
    EXPECT_EQ(finishesOver(tween, 5, 0.1f), 1) << "a play started at its end finishes on the next advance";
    tween.playBackward();
    EXPECT_EQ(finishesOver(tween, 20, 0.1f), 1);
    EXPECT_EQ(tween.value(), 0);
}

TEST(TweenTest, LoopStartsEachPassAgain) {
    Tween<float> tween(zeroToTen(TweenStyle::Loop));
    tween.playForward();
    // Five steps reach 1.25, which wraps to 0.25 and gives 2.5. The 40.5 s below then reaches
    // 40.75, which wraps to 0.75. Passing the end is no finish for a loop.
    EXPECT_EQ(finishesOver(tween, 5, 0.25f), 0);
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);
    EXPECT_FALSE(tween.advance(40.5f));
    EXPECT_FLOAT_EQ(tween.value(), 7.5f);

    Tween<float> backward(zeroToTen(TweenStyle::Loop));
    backward.playBackward();
    backward.advance(0.25f);
    EXPECT_FLOAT_EQ(backward.value(), 7.5f) << "backward from the start wraps to the end";
    EXPECT_TRUE(backward.isPlaying());
}

TEST(TweenTest, PingPongTurnsAtEachEnd) {
    Tween<float> tween(zeroToTen(TweenStyle::PingPong));
    tween.playForward();
    EXPECT_FALSE(tween.advance(1.5f));
    EXPECT_FLOAT_EQ(tween.value(), 5);
    EXPECT_FALSE(tween.isForward());
    // From 5 on the way back, the first 0.5 s runs down to 0 and the other 0.25 s climbs to 2.5.
    EXPECT_FALSE(tween.advance(0.75f));
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);
    EXPECT_TRUE(tween.isForward());

    // A round trip takes 2 s, so 100 s is 50 of them and only 0.5 s counts: 0.25 + 0.5 = 0.75,
    // still forward.
    EXPECT_FALSE(tween.advance(100.5f)) << "far past many turns";
    EXPECT_FLOAT_EQ(tween.value(), 7.5f);
    EXPECT_TRUE(tween.isForward());
    EXPECT_EQ(finishesOver(tween, 50, 0.1f), 0);
    EXPECT_TRUE(tween.isPlaying());
}

TEST(TweenTest, DelayComesFirstAndLeftoverTimeMoves) {
    Tween<float> tween(zeroToTen(TweenStyle::Once, 0.5f));
    tween.playForward();
    EXPECT_FALSE(tween.advance(0.375f));
    EXPECT_EQ(tween.value(), 0);
    // 0.125 s of the delay is left, so the other 0.25 s of this step moves the value to 2.5.
    tween.advance(0.375f);
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);

    tween.playBackward();
    tween.advance(0.125f);
    EXPECT_FLOAT_EQ(tween.value(), 1.25f) << "turning round does not wait again";
}

TEST(TweenTest, DelayedOvershootStillFinishesOnce) {
    Tween<float> tween(zeroToTen(TweenStyle::Once, 0.5f));
    tween.playForward();
    EXPECT_TRUE(tween.advance(3));
    EXPECT_EQ(tween.value(), 10);
    EXPECT_FALSE(tween.advance(3));
}

TEST(TweenTest, ResetToBeginningRestartsTheDelay) {
    Tween<float> tween(zeroToTen(TweenStyle::Once, 0.5f));
    tween.playForward();
    tween.advance(2);
    tween.resetToBeginning();
    EXPECT_EQ(tween.value(), 0);
    tween.playForward();
    tween.advance(0.25f);
    EXPECT_EQ(tween.value(), 0) << "waiting for the delay again";
    // Half of this step uses up the delay and the other 0.25 s moves the value.
    tween.advance(0.5f);
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);

    tween.playBackward();
    tween.resetToBeginning();
    EXPECT_EQ(tween.value(), 10) << "the beginning of a backward play is `to`";
}

TEST(TweenTest, StopHoldsTheValue) {
    Tween<float> tween(zeroToTen(TweenStyle::Loop));
    tween.playForward();
    tween.advance(0.25f);
    tween.stop();
    EXPECT_FALSE(tween.isPlaying());
    // A loop has no end of its own, and stopping one must not be reported as a finish either.
    EXPECT_FALSE(tween.advance(0.25f));
    EXPECT_FLOAT_EQ(tween.value(), 2.5f);
}

TEST(TweenTest, NegativeTimeDoesNotMoveIt) {
    Tween<float> tween(zeroToTen());
    tween.playForward();
    tween.advance(0.5f);
    EXPECT_FALSE(tween.advance(-5));
    EXPECT_FLOAT_EQ(tween.value(), 5);
}

TEST(TweenTest, MovesVectorsWithEasing) {
    Tween<glm::vec3> tween({.from = {0, 1, 0}, .to = {2, 5, -6}, .duration = 2, .easing = Easing::EaseOut});
    tween.playForward();
    tween.advance(0.5f);
    // 0.5 s of a 2 s run is a quarter of the way, where a linear x would be 2 * 0.25 = 0.5.
    EXPECT_EQ(tween.value(), tween.curve().sample(0.25f));
    EXPECT_GT(tween.value().x, 0.5f) << "ease out runs ahead of linear";
    EXPECT_TRUE(tween.advance(1.5f));
    EXPECT_EQ(tween.value(), glm::vec3(2, 5, -6));
}

}  // namespace
}  // namespace toval
