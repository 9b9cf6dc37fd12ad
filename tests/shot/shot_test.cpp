#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/anim/animator.h"
#include "platform/physics/physics_components.h"
#include "platform/visual/visuals.h"
#include "scoring/_RapidTargetScript.h"
#include "shot/CamRot.h"
#include "shot/arrowScript.h"
#include "shot/shooot.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

shooot& controller(GameRun& run) {
    return *run.engine().findPath("GameManager")->get<shooot>();
}

Animator& bowAnimator(GameRun& run) {
    return *run.engine().findPath("AimCamera/Bow")->get<Animator>();
}

TEST(Shot, HoldAboveTheLineAndReleaseFiresOneArrowThatSticksWhereAimed) {
    GameRun run({.scene = "archery", .input = "shot_hits_target.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.9);
    EXPECT_EQ(controller(run).checkStr, "22222");  // drawn, not yet loosed
    EXPECT_TRUE(bowAnimator(run).isInState("BowString"));
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    run.runUntil(2.05);
    EXPECT_EQ(controller(run).checkStr, "66666");
    EXPECT_TRUE(controller(run).isShooting);
    ASSERT_NE(run.engine().find("Arrow"), nullptr);
    EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 0.5f);  // slow motion near the range

    run.runUntil(5.0);
    SceneObject* arrow = run.engine().find("Arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->parent(), nullptr);
    EXPECT_EQ(arrow->parent()->name(), "ArcheryTarget");
    const SceneObject* target = run.engine().find("ArcheryTarget");
    const Vec3 nose = arrow->toWorld({0.3f, 0, 0});
    EXPECT_NEAR(nose.x, target->position().x, 0.05f);
    EXPECT_LT(glm::distance(Vec2(nose.y, nose.z), Vec2(target->position().y, target->position().z)), 0.1f);
    EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);  // restored by the hit
    EXPECT_TRUE(run.logged("Target Range Hitted"));
    EXPECT_EQ(run.count("firstifff2"), 1u);
    EXPECT_TRUE(run.engine().findPath("TargetCamera")->get<Camera>()->enabled());

    run.runUntil(9.0);  // the close-up lasts 3 s of game time
    EXPECT_FALSE(controller(run).isShooting);
    EXPECT_TRUE(run.engine().findPath("AimCamera")->get<Camera>()->enabled());
    EXPECT_FALSE(run.engine().findPath("TargetCamera")->get<Camera>()->enabled());
    EXPECT_FALSE(run.engine().findPath("ArrowCamera")->get<Camera>()->enabled());
    EXPECT_EQ(run.engine().find("Arrow"), arrow);  // arrows stuck in targets stay
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// Ten days into a session the hold clock still counts: the bow draws after its delay and the shot flies.
TEST(Shot, TenDaysIntoASessionAHoldStillDrawsTheBowAndShoots) {
    GameRun run({.scene = "archery", .input = "shot_hits_target.jsonl"});
    ASSERT_TRUE(run.ok());
    run.engine().time().skipAhead(10 * 86400.0);
    run.runUntil(1.9);
    EXPECT_TRUE(bowAnimator(run).isInState("BowString"));
    run.runUntil(2.05);
    EXPECT_EQ(controller(run).checkStr, "66666");
    ASSERT_NE(run.engine().find("Arrow"), nullptr);
    run.runUntil(5.0);
    ASSERT_NE(run.engine().find("Arrow")->parent(), nullptr);
    EXPECT_EQ(run.engine().find("Arrow")->parent()->name(), "ArcheryTarget");
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// Leaving a level in slow time, an arrow's or the keyboard's, does not take it along: the level started
// again plays at full speed, and a hold of 1.5 s draws the bow and shoots.
TEST(Shot, ALevelLeftInSlowTimeStartsAgainAtFullSpeed) {
    struct Case {
        const char* input;
        float slowed;
    };
    for (const Case c : {Case{"retry_in_slow_motion.jsonl", 0.5f}, Case{"slow_key_then_retry.jsonl", 0.3f}}) {
        SCOPED_TRACE(c.input);
        GameRun run({.scene = "T1", .input = c.input});
        ASSERT_TRUE(run.ok());
        run.runUntil(2.2);
        ASSERT_FLOAT_EQ(run.engine().time().timeScale(), c.slowed);
        ASSERT_TRUE(shooot::isPaused);
        run.runUntil(3.2);
        ASSERT_EQ(run.count("Banner is loaded"), 1u);
        EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);
        run.runUntil(5.1);
        EXPECT_EQ(controller(run).checkStr, "66666");
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// The arrow is drawn before its own first step runs: it must leave the bow already facing its flight.
TEST(Shot, TheArrowLeavesTheBowFacingItsFlight) {
    GameRun run({.scene = "archery", .input = "shot_hits_target.jsonl"});
    ASSERT_TRUE(run.ok());
    while (!run.engine().find("Arrow") && run.runTime() < 3.0) run.runUntil(run.runTime() + 1.0 / 60.0);
    SceneObject* arrow = run.engine().find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->get<arrowScript>()->isOnceSlowMo);  // its first frame is still to come
    const Vec3 velocity = arrow->get<RigidBody>()->velocity();
    ASSERT_GT(glm::length(velocity), 1.0f);
    const Vec3 nose = arrow->toWorld({1, 0, 0}) - arrow->position();
    EXPECT_GT(glm::dot(glm::normalize(nose), glm::normalize(velocity)), 0.9999f);
}

TEST(Shot, AHoldBelowTheShootingLineDrawsNothing) {
    GameRun run({.scene = "archery", .input = "shot_below_line.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(3.0);
    EXPECT_EQ(run.count("firstifff"), 0u);
    EXPECT_EQ(run.count("firstifff2"), 0u);
    EXPECT_EQ(controller(run).checkStr, "777777");
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    EXPECT_TRUE(bowAnimator(run).isInState("Idle"));
}

TEST(Shot, ReleaseBeforeTheDrawPlayedThroughCancelsIt) {
    GameRun run({.scene = "archery", .input = "shot_released_early.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.45);
    EXPECT_EQ(controller(run).checkStr, "22222");
    EXPECT_FLOAT_EQ(run.engine().findPath("AimCamera")->get<Camera>()->fieldOfView, 59.5f);
    run.runUntil(1.55);
    EXPECT_EQ(controller(run).checkStr, "444444");
    run.runUntil(2.0);
    EXPECT_TRUE(bowAnimator(run).isInState("Idle"));  // "backTrigger"
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    EXPECT_FALSE(controller(run).isShooting);
    // A cancelled draw leaves the view narrowed until the next shot.
    EXPECT_FLOAT_EQ(run.engine().findPath("AimCamera")->get<Camera>()->fieldOfView, 59.5f);
}

TEST(Shot, AnArrowOnTheCartIsAMissWithItsText) {
    GameRun run({.scene = "archery", .input = "shot_at_cart.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(4.5);  // the arrow lands at about 3.1 s; its text floats for 2.5 s
    SceneObject* text = run.engine().find("rt");
    ASSERT_NE(text, nullptr) << run.allLines();
    EXPECT_EQ(text->findInChildren<Text3D>()->text, "Missed. 0 Points");
    SceneObject* arrow = run.engine().find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->get<arrowScript>()->isStuck);
    EXPECT_TRUE(arrow->get<RigidBody>()->isKinematic());  // made kinematic one frame after the contact
    EXPECT_FALSE(controller(run).isShooting);
    EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);
}

TEST(Shot, AnySetLevelFlagStopsHoldsPressesAndShots) {
    GameRun run({.scene = "archery", .input = "shot_hits_target.jsonl"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.1);
    shooot::isLevelfailed = true;  // the failed dialog has no button where this player taps
    run.runUntil(3.0);
    EXPECT_EQ(run.count("firstifff"), 0u);
    EXPECT_EQ(run.engine().find("Arrow"), nullptr);
    EXPECT_EQ(controller(run).checkStr, "777777");  // releases still show the pause button
}

size_t countPrefixed(const GameRun& run, const std::string& prefix) {
    return size_t(std::count_if(run.lines().begin(), run.lines().end(),
                                [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// Arrows grouped in the gold: each later arrow flies past the nocks of those already stuck, is scored and
// frees the bow for the next.
TEST(Shot, ArrowsAtOneSpotGroupInTheGoldAndEveryShotIsFreed) {
    struct Case {
        const char* scene;
        const char* input;
        size_t shots;
        double until;
    };
    for (const Case c :
         {Case{"T1", "two_straight_shots.jsonl", 2, 19.0}, Case{"archery", "five_shots_at_one_spot.jsonl", 5, 50.0}}) {
        GameRun run({.scene = c.scene, .input = c.input});
        ASSERT_TRUE(run.ok());
        run.runUntil(c.until);
        EXPECT_EQ(countPrefixed(run, "Score Value:   "), c.shots) << c.scene << "\n" << run.allLines();
        EXPECT_EQ(run.logged("Score Value:   " + std::to_string(50 * c.shots)), true) << c.scene;
        EXPECT_FALSE(controller(run).isShooting) << c.scene;
        EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f) << c.scene;
    }
}

// Loosed arrows stay where they strike, but only so many: past the number the range keeps, each new arrow
// takes the place of the oldest, and the bow shoots on (at the scene's limit on bodies it would stop).
TEST(Shot, PastTheArrowsARangeKeepsEachNewArrowTakesThePlaceOfTheOldest) {
    GameRun run({.scene = "archery", .input = "five_shots_at_one_spot.jsonl"});
    ASSERT_TRUE(run.ok());
    controller(run).arrowsKeptStanding = 3;
    run.runUntil(50.0);
    EXPECT_EQ(countPrefixed(run, "Score Value:   "), 5u) << run.allLines();
    int standing = 0;
    run.engine().forEach<arrowScript>([&](arrowScript&) { ++standing; });
    EXPECT_EQ(standing, 3);
    EXPECT_EQ(run.errors(), std::vector<std::string>{});
}

// An arrow stopped by something that neither sticks it nor ends its flight (an untagged wall, no gravity)
// ends as a miss, so the shot controller is freed and the next shot flies.
TEST(Shot, AFlightThatHasStoppedEndsAsAMiss) {
    GameRun run({.scene = "T98", .input = "two_straight_shots.jsonl", .sceneFolder = "shot/scenes"});
    ASSERT_TRUE(run.ok());
    run.runUntil(19.0);
    // Each is told as a miss when it stops, and again where it falls to the ground.
    EXPECT_GE(run.count("Inside Rapid Score"), 2u) << run.allLines();
    EXPECT_EQ(run.count("firstifff2"), 2u);
    EXPECT_FALSE(controller(run).isShooting);
    EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// The arrow of the second of two like shots is the first one's, kept when it went and made over: it flies the
// same way, strikes the same wall, falls to the same ground and is told in the same log lines.
TEST(Shot, AKeptArrowPlaysAsTheFirstDid) {
    GameRun run({.scene = "T98", .input = "two_straight_shots.jsonl", .sceneFolder = "shot/scenes"});
    ASSERT_TRUE(run.ok());
    struct Play {
        const SceneObject* arrow = nullptr;
        std::vector<Vec3> flight;        // where each physics step left the arrow (the frames' steps may fall apart)
        std::vector<std::string> lines;  // each line once where it was said on frames in a row
    };
    const auto play = [&](double from) {
        Play shot;
        run.runUntil(from);
        const size_t firstLine = run.lines().size();
        for (double t = from; t < from + 8.5; t += 1.0 / 60.0) {
            run.runUntil(t);
            const SceneObject* arrow = controller(run).arrowGO.get();
            if (arrow && !shot.arrow) shot.arrow = arrow;
            if (arrow && (shot.flight.empty() || arrow->position() != shot.flight.back()))
                shot.flight.push_back(arrow->position());
        }
        // A line said every frame is said as often as the frames fall; the order of the lines is the play's.
        std::unique_copy(run.lines().begin() + long(firstLine), run.lines().end(), std::back_inserter(shot.lines));
        return shot;
    };
    const Play first = play(0.25);
    const Play second = play(9.25);
    ASSERT_NE(first.arrow, nullptr);
    EXPECT_EQ(second.arrow, first.arrow);  // the same arrow again
    ASSERT_EQ(second.flight.size(), first.flight.size());
    for (size_t i = 0; i < first.flight.size(); ++i)
        ASSERT_LT(glm::distance(second.flight[i], first.flight[i]), 1e-4f) << "step " << i << " of the flight";
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(run.count("firstifff2"), 2u);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

// The cameras a shot cannot be played without are refused when the scene loads, each named with its file,
// object, script and field; the running level goes on.
TEST(Shot, AShotControllerOrRangeLeftWithoutItsCamerasIsRefused) {
    GameRun run({.scene = "T98", .sceneFolder = "shot/scenes"});
    ASSERT_TRUE(run.ok());
    EXPECT_FALSE(run.engine().loadSceneNow("cameras_left_empty"));
    const std::string file = std::string(TOVAL_SOURCE_DIR) + "/tests/shot/scenes/cameras_left_empty.json";
    EXPECT_EQ(run.errors(),
              (std::vector<std::string>{
                  "error: " + file +
                      ":6:21: object \"GameManager\", component \"shooot\", field \"arrowCam\": left empty; "
                      "shooot cannot work without it",
                  "error: " + file +
                      ":6:21: object \"GameManager\", component \"shooot\", field \"targetCam\": left empty; "
                      "shooot cannot work without it",
                  "error: " + file +
                      ":7:38: object \"Range\", component \"targetRange\", field \"arrowCam\": left empty; "
                      "targetRange cannot work without it",
                  "error: " + file +
                      ":7:38: object \"Range\", component \"targetRange\", field \"targetCam\": left "
                      "empty; targetRange cannot work without it",
                  "error: scene \"cameras_left_empty\" not loaded; staying in \"T98\""}));
    EXPECT_EQ(run.engine().activeSceneName(), "T98");
}

// A camera gone while the level runs ends the game with the field that pointed at it named.
TEST(Shot, ACameraGoneAtRunTimeIsNamedByTheFieldThatHeldIt) {
    GameRun run({.scene = "T1"});
    ASSERT_TRUE(run.ok());
    run.engine().destroy(run.engine().find("AimCamera"));
    EXPECT_DEATH(run.runUntil(0.1),
                 "fatal: a script used an object that is gone: field \"aimCam\" of shooot on \"GameManager\"");
}

// The aiming camera rests at yaw 90 after every shot; a straight shot from there gets the ride behind the
// arrow, the second one too.
TEST(Shot, TheFollowCameraRidesBehindAStraightShot) {
    GameRun run({.scene = "T1", .input = "two_straight_shots.jsonl"});
    ASSERT_TRUE(run.ok());
    for (const double during : {2.6, 11.6}) {
        run.runUntil(during);
        const SceneObject* arrow = nullptr;
        run.engine().forEach<arrowScript>([&](arrowScript& flying) {
            if (!flying.isStuck) arrow = &flying.sceneObject();
        });
        ASSERT_NE(arrow, nullptr) << during;
        const Vec3 behind = run.engine().findPath("ArrowCamera")->position() - arrow->position();
        EXPECT_LT(glm::distance(behind, Vec3(-2.5f, 0.3f, 0.0f)), 1e-3f) << during;
    }
}

// Points along every part of the bow (its meshes' long axes and its string), in the world.
std::vector<Vec3> bowOutline(const SceneObject& bow) {
    std::vector<Vec3> points;
    std::vector<const SceneObject*> pending{&bow};
    while (!pending.empty()) {
        const SceneObject* part = pending.back();
        pending.pop_back();
        for (int i = 0; i <= 8; ++i) {
            const float t = float(i) / 8.0f;
            if (const auto* mesh = part->get<MeshDrawer>())
                points.push_back(part->toWorld({0, (t - 0.5f) * mesh->size.y, 0}));
            if (const auto* line = part->get<LineDrawer>())
                points.push_back(part->toWorld(glm::mix(line->start, line->end, t)));
        }
        pending.insert(pending.end(), part->children().begin(), part->children().end());
    }
    return points;
}

// At rest and drawn, no part of the bow comes between the eye and a ring target.
TEST(Bow, KeepsEveryRingTargetInClearView) {
    for (const char* level : {"T1", "T2", "T5", "T10", "T15"}) {
        GameRun run({.scene = level, .input = "hold_the_draw.jsonl"});
        ASSERT_TRUE(run.ok());
        for (const double at : {0.4, 3.0}) {
            run.runUntil(at);
            const Camera& eye = *run.engine().findPath("AimCamera")->get<Camera>();
            const std::vector<Vec3> outline = bowOutline(*run.engine().findPath("AimCamera/Bow"));
            int targets = 0;
            run.engine().forEach<_RapidTargetScript>([&](_RapidTargetScript& ring) {
                const SceneObject& target = ring.sceneObject();
                const std::optional<Vec2> centre = eye.pixelOf(target.position());
                const std::optional<Vec2> rim = eye.pixelOf(target.toWorld({0, 1, 0}));
                if (!centre || !rim) return;
                ++targets;
                const float radius = glm::distance(*centre, *rim);
                for (const Vec3& point : outline) {
                    const std::optional<Vec2> pixel = eye.pixelOf(point);
                    if (pixel) {
                        EXPECT_GT(glm::distance(*pixel, *centre), radius + 10.0f) << level << " at " << at << " s";
                    }
                }
            });
            EXPECT_GT(targets, 0) << level;
        }
    }
}

// A press that moves within its first frame turns the camera by that movement.
TEST(AimCamera, AQuickDragTurnsFromWhereThePressWentDown) {
    GameRun run({.scene = "archery", .input = "quick_drag.jsonl"});
    ASSERT_TRUE(run.ok());
    const SceneObject& camera = *run.engine().findPath("AimCamera");
    const float speed = camera.get<CamRot>()->MouseSpeed;
    run.runUntil(1.5);
    EXPECT_NEAR(camera.euler().y, 90.0f + 60.0f * speed, 1e-3f);
}

TEST(AimCamera, ClampAngleKeepsThePitchWithinItsRange) {
    struct Case {
        float angle, expected;
    };
    // The default pitch range is -60 to 60; angles come as the engine reports them, 0 to 360.
    for (const Case c :
         {Case{350, 350}, Case{290, 300}, Case{75, 60}, Case{10, 10}, Case{0, 0}, Case{180, 60}, Case{270, 60}})
        EXPECT_FLOAT_EQ(CamRot::ClampAngle(c.angle, -60, 60), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(CamRot::ClampAngle(123, -360, 360), 123);  // the yaw is never changed by the default clamp
}

}  // namespace
}  // namespace toval::test
