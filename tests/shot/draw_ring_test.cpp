#include <gtest/gtest.h>

#include <string>

#include "platform/ui/widgets.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

struct Ring {
    int shown = 0;
    int lit = 0;    // gold
    int ready = 0;  // green: a release now looses the arrow
};

Ring ringOf(GameRun& run) {
    Ring ring;
    for (const SceneObject* dot : run.engine().findPath("UI/DrawRing")->children()) {
        const Sprite* sprite = dot->get<Sprite>();
        if (!sprite || !dot->isLive() || dot->name().rfind("DrawDot", 0) != 0) continue;
        ++ring.shown;
        ring.lit += sprite->color == Vec4(1, 0.85f, 0.3f, 1) ? 1 : 0;
        ring.ready += sprite->color == Vec4(0.45f, 1, 0.45f, 1) ? 1 : 0;
    }
    return ring;
}

bool hintShown(GameRun& run) {
    return run.engine().findPath("UI/DrawRing/HoldHint")->isLive();
}

// The ring round the aim fills while the press is held, a dot at a time and never back, and turns green
// when a release will shoot; the shot looses the arrow, hides the ring and earns no hint.
TEST(DrawRing, FillsWhileTheBowDrawsAndIsFullWhenItWillShoot) {
    for (const char* level : {"archery", "1"}) {
        SCOPED_TRACE(level);
        GameRun run({.scene = level, .input = "straight_shot_at_2s.jsonl"});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.45);
        EXPECT_EQ(ringOf(run).shown, 0);
        run.runUntil(0.55);  // the press went down at 0.5
        int lit = 0;
        bool wentReady = false;
        while (run.runTime() < 1.98) {
            run.app().stepFrame();
            const Ring ring = ringOf(run);
            EXPECT_EQ(ring.shown, 16) << "at " << run.runTime();
            EXPECT_GE(ring.lit + ring.ready, lit) << "at " << run.runTime();
            lit = ring.lit + ring.ready;
            wentReady = wentReady || ring.ready == 16;
            if (run.runTime() < 1.2) {
                EXPECT_LT(ring.ready, 16) << "ready before the draw at " << run.runTime();
            }
        }
        EXPECT_TRUE(wentReady);
        run.runUntil(2.3);
        EXPECT_NE(run.engine().find("Arrow"), nullptr);
        EXPECT_EQ(ringOf(run).shown, 0);
        EXPECT_FALSE(hintShown(run));
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// A release before the bow is drawn looses nothing and says so for a moment; a quick drag to aim is no
// attempt to shoot and earns no hint.
TEST(DrawRing, AnEarlyReleaseSaysHoldToDraw) {
    GameRun run({.scene = "archery", .input = "shot_released_early.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.45);
    EXPECT_FALSE(hintShown(run));
    EXPECT_GT(ringOf(run).lit, 0);
    EXPECT_EQ(ringOf(run).ready, 0);
    run.runUntil(1.6);  // let go at 1.5
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    EXPECT_EQ(ringOf(run).shown, 0);
    EXPECT_TRUE(hintShown(run));
    EXPECT_EQ(run.engine().findPath("UI/DrawRing/HoldHint")->get<Label>()->text, "Hold to draw");
    run.runUntil(2.8);
    EXPECT_TRUE(hintShown(run));
    run.runUntil(3.1);
    EXPECT_FALSE(hintShown(run));

    GameRun drag({.scene = "archery", .input = "quick_drag.jsonl"});
    ASSERT_TRUE(drag.ok());
    drag.runUntil(1.05);
    EXPECT_EQ(ringOf(drag).shown, 16);
    drag.runUntil(1.5);
    EXPECT_EQ(ringOf(drag).shown, 0);
    EXPECT_FALSE(hintShown(drag));
}

}  // namespace
}  // namespace toval::test
