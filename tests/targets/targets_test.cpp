#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "scoring/_ArrowBassedScore.h"
#include "shot/shooot.h"
#include "support/aimed_shots.h"
#include "support/game_run.h"
#include "targets/_HangingtargetFall.h"

namespace toval::test {
namespace {

GameRun::Setup targetScene(const std::string& scene) {
    return {.scene = scene, .sceneFolder = "targets/scenes"};
}

// Shoots at the aims through the pointer; returns the driver to read back.
AimedShots& shootAt(GameRun& run, std::vector<AimedShots::Aim> aims, bool spentArrows = false) {
    auto driver = std::make_unique<AimedShots>(std::move(aims));
    AimedShots& shots = *driver;
    if (spentArrows) shots.onLaunch = [](SceneObject& arrow) { arrow.setTag("ArrowTag"); };
    run.app().setDriver(std::move(driver));
    return shots;
}

bool gone(GameRun& run, const std::string& path) {
    return run.engine().findPath(path) == nullptr;
}

// Which targets an arrow that has already spent itself ("ArrowTag") still breaks, and which targets spend
// the arrow they break: one real shot each, fresh or spent.
TEST(TargetHits, TheArrowTagRules) {
    struct Case {
        std::string scene;
        AimedShots::Aim aim;
        std::string line;     // written when the target reacts
        bool reactsToSpent;   // an arrow tagged "ArrowTag" still sets it off
        bool tagsTheArrow;    // a fresh arrow comes away tagged "ArrowTag"
        std::string removed;  // gone after the hit ("" when the hit removes nothing at once)
    };
    const Case cases[] = {
        {"bird", {"Bird/BirdBody"}, "Inside Bird Hit", true, false, ""},
        {"kite", {"KiteFlight/Kite", {0, -0.2f, 0}}, "iNSIDE Kites Fall Down", false, true, "KiteFlight"},
        {"parachute", {"Parachute/Chute"}, "iNSIDE Perachute Fall Down", false, true, ""},
        {"watermelon", {"Watermelon"}, "iNSIDE fRUITE bLAST", true, false, "Watermelon/WholeFruit"},
        {"apple", {"Apple"}, "iNSIDE fRUITE bLAST", false, true, "Apple"},
        {"lamp", {"String/Lamp", {0, -0.38f, 0}}, "iNSIDE Kites Fall Down", false, true, "String"},
        {"skull", {"SkullPost/Skull/SkullBone"}, "iNSIDE Skull Fall Down", true, false, "SkullPost/Skull"},
        {"moving_skull", {"MovingSkull"}, "iNSIDE Skull Fall Down", false, true, "MovingSkull"},
        {"board", {"Board"}, "", false, true, ""},
        {"gallows", {"Gallows/HangingTarget"}, "iNSIDE Hanging target Fall Down with   Untagged", false, false, ""},
    };
    for (const Case& c : cases) {
        for (const bool spent : {false, true}) {
            SCOPED_TRACE(c.scene + (spent ? " with a spent arrow" : " with a fresh arrow"));
            GameRun run(targetScene(c.scene));
            ASSERT_TRUE(run.ok());
            ObjectRef arrow;
            AimedShots& shots = shootAt(run, {c.aim});
            shots.onLaunch = [&, spent](SceneObject& launched) {
                if (spent) launched.setTag("ArrowTag");
                arrow = ObjectRef(&launched);
            };
            run.runUntil(3.2);
            ASSERT_EQ(shots.fired(), 1);
            const bool reacts = !spent || c.reactsToSpent;
            if (!c.line.empty()) {
                EXPECT_EQ(run.count(c.line), reacts ? 1u : 0u) << run.allLines();
            }
            if (!c.removed.empty()) {
                EXPECT_EQ(gone(run, c.removed), reacts);
            }
            if (c.scene == "board") {
                EXPECT_EQ(run.engine().find("CrackPatch") != nullptr, reacts);
            }
            if (!spent && arrow) {
                EXPECT_EQ(arrow->hasTag("ArrowTag"), c.tagsTheArrow);
            }
            EXPECT_TRUE(run.errors().empty()) << run.allLines();
        }
    }
}

// The same straight shot, let go at the same moment, meets a target crossing its line at 30, 60, 120 and
// 144 frames a second: the movers go by game time, their speeds as tuned at 60 frames a second.
TEST(TargetHits, TheSameShotMeetsACrossingTargetAtEveryFrameRate) {
    struct Case {
        std::string scene;
        std::string line;
    };
    const Case cases[] = {
        {"crossing_bird", "Inside Bird Hit"},
        {"crossing_kite", "iNSIDE Kites Fall Down"},
        {"crossing_skull", "iNSIDE Skull Fall Down"},
        {"crossing_parachute", "iNSIDE Perachute Fall Down"},
    };
    for (const Case& c : cases) {
        for (const int framesPerSecond : {30, 60, 120, 144}) {
            SCOPED_TRACE(c.scene + " at " + std::to_string(framesPerSecond) + " frames a second");
            GameRun run({.scene = c.scene,
                         .input = "straight_shot_at_2s.jsonl",
                         .sceneFolder = "targets/scenes",
                         .frameSeconds = 1.0 / framesPerSecond});
            ASSERT_TRUE(run.ok());
            run.runUntil(4.0);
            EXPECT_EQ(run.count(c.line), 1u);
            EXPECT_TRUE(run.errors().empty()) << run.allLines();
        }
    }
}

TEST(TargetHits, AFigureIgnoresASpentArrowAndAFreshOneFailsTheLevel) {
    for (const bool spent : {false, true}) {
        SCOPED_TRACE(spent ? "spent" : "fresh");
        GameRun run(targetScene("gallows"));
        ASSERT_TRUE(run.ok());
        shootAt(run, {{"Gallows/HangingTarget/Fox/FoxBody", {0, 1, 0}}}, spent);
        run.runUntil(2.9);
        EXPECT_EQ(shooot::isLevelfailed, !spent);
        EXPECT_EQ(gone(run, "Gallows/HangingTarget/Fox"), !spent);  // cut loose: no longer under the holder
    }
}

// A struck bird stops beating its wings, bleeds where it was struck and drops; it is gone a second later.
TEST(TargetHits, AStruckBirdDrops) {
    GameRun run(targetScene("bird"));
    ASSERT_TRUE(run.ok());
    shootAt(run, {{"Bird/BirdBody"}});
    while (run.count("Inside Bird Hit") == 0 && run.runTime() < 4.0) run.runUntil(run.runTime() + 1.0 / 60.0);
    SceneObject* bird = run.engine().findPath("Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_FALSE(bird->get<Animator>()->enabled());
    EXPECT_NE(run.engine().findPath("Bird/BirdBody/Blood"), nullptr);
    const float wing = run.engine().findPath("Bird/WingLeft")->localEuler().z;
    const float height = bird->position().y;
    run.runUntil(run.runTime() + 0.3);
    EXPECT_EQ(run.engine().findPath("Bird/WingLeft")->localEuler().z, wing);
    EXPECT_LT(bird->position().y, height - 0.1f);
    run.runUntil(run.runTime() + 1.0);
    EXPECT_TRUE(gone(run, "Bird"));
}

// A whole fruit bursts once: its collider is off after the first arrow, which passes through where it
// stood, and each piece is thrown once.
TEST(TargetHits, AWholeFruitHitTwiceBurstsOnce) {
    GameRun run(targetScene("watermelon"));
    ASSERT_TRUE(run.ok());
    AimedShots& shots = shootAt(run, {{"Watermelon"}, {"Watermelon"}});
    run.runUntil(2.6);
    EXPECT_EQ(run.count("iNSIDE fRUITE bLAST"), 1u);
    EXPECT_EQ(run.count(std::string(41, 'X')), 8u);  // every piece, on the frame after the hit
    run.runUntil(5.4);  // the second shot flies through while the fruit is still there, collider off
    EXPECT_EQ(shots.fired(), 2);
    EXPECT_EQ(run.count("iNSIDE fRUITE bLAST"), 1u);
    EXPECT_EQ(run.count(std::string(41, 'X')), 8u);
    run.runUntil(6.5);
    EXPECT_TRUE(gone(run, "Watermelon"));
}

// The parachute fails the level at the moment of the hit, while it still drifts and shrinks; it is gone
// when the shrinking ends.
TEST(TargetHits, AParachuteHitFailsTheLevelAtOnce) {
    GameRun run(targetScene("parachute"));
    ASSERT_TRUE(run.ok());
    shootAt(run, {{"Parachute/Chute"}});
    while (!shooot::isLevelfailed && run.runTime() < 4.0) run.runUntil(run.runTime() + 1.0 / 60.0);
    ASSERT_TRUE(shooot::isLevelfailed);
    SceneObject* parachute = run.engine().findPath("Parachute");
    ASSERT_NE(parachute, nullptr);
    const Vec3 at = parachute->position();
    run.runUntil(run.runTime() + 1.0);
    ASSERT_FALSE(gone(run, "Parachute"));
    EXPECT_GT(glm::distance(parachute->position(), at), 0.0f);
    EXPECT_LT(run.engine().findPath("Parachute/Chute")->localScale().x, 1.0f);
    run.runUntil(run.runTime() + 3.5);  // 2 s of game time, some of it in slow motion
    EXPECT_TRUE(gone(run, "Parachute"));
}

TEST(TargetHits, ALampLeavesAHookThatIsNotItsString) {
    GameRun run(targetScene("lamp"));
    ASSERT_TRUE(run.ok());
    shootAt(run, {{"String/Lamp", {0, -0.38f, 0}}, {"Chain/Lamp", {0, -0.38f, 0}}});
    run.runUntil(6.5);
    EXPECT_EQ(run.count("iNSIDE Kites Fall Down"), 2u);
    EXPECT_TRUE(gone(run, "String"));
    EXPECT_TRUE(gone(run, "Chain/Lamp"));
    EXPECT_FALSE(gone(run, "Chain"));
}

// A skull part named "dipSkull" stops the animation of its topmost ancestor; any other name stops that
// ancestor's tweens.
TEST(TargetHits, ADippingSkullStopsItsDipAnotherSkullItsTweens) {
    GameRun run(targetScene("skull"));
    ASSERT_TRUE(run.ok());
    run.runUntil(0.1);
    Animator* dip = run.engine().findPath("DipSkull")->get<Animator>();
    dip->setSpeed(0.0f);  // hold the dip still so that the plain aim meets it
    shootAt(run, {{"SkullPost/Skull/SkullBone"}, {"DipSkull/Skull/dipSkull"}});
    run.runUntil(3.2);
    EXPECT_FALSE(run.engine().findPath("SkullPost")->get<ScaleTween>()->isPlaying());
    EXPECT_TRUE(dip->enabled());
    run.runUntil(6.5);
    EXPECT_EQ(run.count("iNSIDE Skull Fall Down"), 2u);
    EXPECT_FALSE(dip->enabled());
    EXPECT_TRUE(gone(run, "DipSkull/Skull"));
    EXPECT_FALSE(gone(run, "DipSkull"));
}

// The holder lets its fox drop once; the rope's first end stays where the fox hung, its second end follows
// the fox down; a hit on the fox itself while it drops still fails the level.
TEST(TargetHits, TheHolderReleasesOnceAndTheFoxStillMustNotBeHit) {
    GameRun run(targetScene("gallows"));
    ASSERT_TRUE(run.ok());
    const LineDrawer* rope = run.engine().findPath("Gallows/Tether")->get<LineDrawer>();
    SceneObject* fox = run.engine().findPath("Gallows/HangingTarget/Fox");
    const Vec3 hungAt = fox->position();
    shootAt(run, {{"Gallows/HangingTarget"}});
    while (run.count("iNSIDE Hanging target Fall Down with   Untagged") == 0 && run.runTime() < 4.0)
        run.runUntil(run.runTime() + 1.0 / 60.0);
    SceneObject* holder = run.engine().findPath("Gallows/HangingTarget");
    ASSERT_NE(holder, nullptr);
    // A second arrow reaches the holder before it is gone.
    SceneObject* second = run.engine().createObject("Arrow");
    holder->get<_HangingtargetFall>()->contactBegan({ObjectRef(second), nullptr, {{holder->position(), {-1, 0, 0}}}});
    EXPECT_EQ(run.count("iNSIDE Hanging target Fall Down with   Untagged"), 1u);
    int bodies = 0;
    for (const auto& component : fox->components()) bodies += dynamic_cast<RigidBody*>(component.get()) ? 1 : 0;
    EXPECT_EQ(bodies, 1);

    run.runUntil(run.runTime() + 0.4);
    EXPECT_LT(fox->position().y, hungAt.y - 0.1f);  // dropping
    EXPECT_EQ(rope->start, hungAt);
    EXPECT_EQ(rope->end, fox->position());
    EXPECT_FALSE(shooot::isLevelfailed);
    SceneObject* third = run.engine().createObject("Arrow");
    SceneObject* part = run.engine().findPath("Gallows/HangingTarget/Fox/FoxBody");
    for (const auto& component : part->components())
        if (auto* script = dynamic_cast<Script*>(component.get()))
            script->contactBegan({ObjectRef(third), nullptr, {{fox->position(), {-1, 0, 0}}}});
    EXPECT_TRUE(shooot::isLevelfailed);
}

TEST(TargetHits, AStandingFoxFailsTheLevelOnlyThroughItsList) {
    GameRun run(targetScene("fox"));
    ASSERT_TRUE(run.ok());
    shootAt(run, {{"Fox/FoxBody", {0, 1, 0}}});
    run.runUntil(3.2);
    EXPECT_TRUE(run.engine().findPath("Fox")->get<Animator>()->isInState("Fall"));
    EXPECT_FALSE(shooot::isLevelfailed);  // an empty list
    EXPECT_FALSE(gone(run, "Fox"));       // it lies where it fell

    GameRun tell(targetScene("fox"));
    ASSERT_TRUE(tell.ok());
    shootAt(tell, {{"TellFox/FoxBody", {0, 1, 0}}});
    tell.runUntil(3.2);
    EXPECT_TRUE(shooot::isLevelfailed);
    EXPECT_TRUE(gone(tell, "Apple"));
}

// A figure or a parachute struck neither sticks the arrow nor ends its flight as the targets do, and a
// hanging figure takes the arrow with it when it goes. However the flight ends, the slow motion and the view
// are given back: the player sees the range (and the failed dialog over it), and a retry plays at full speed.
TEST(TargetHits, AnArrowThatStrikesWhatMustNotBeHitGivesTheViewAndTimeBack) {
    struct Case {
        std::string scene;
        AimedShots::Aim aim;
        bool fails;
    };
    const Case cases[] = {
        {"gallows", {"Gallows/HangingTarget/Fox/FoxBody", {0, 1, 0}}, true},
        {"fox", {"Fox/FoxBody", {0, 1, 0}}, false},
        {"parachute", {"Parachute/Chute"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameRun run(targetScene(c.scene));
        ASSERT_TRUE(run.ok());
        AimedShots& shots = shootAt(run, {c.aim});
        while (shots.fired() == 0 && run.runTime() < 3.0) run.runUntil(run.runTime() + 1.0 / 60.0);
        ASSERT_EQ(shots.fired(), 1);
        run.runUntil(run.runTime() + 0.2);
        ASSERT_FLOAT_EQ(run.engine().time().timeScale(), 0.5f);  // the arrow is followed, slowly
        run.runUntil(run.runTime() + 8.0);
        EXPECT_EQ(shooot::isLevelfailed, c.fails);
        EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);
        EXPECT_TRUE(run.engine().find("AimCamera")->get<Camera>()->enabled());
        EXPECT_FALSE(run.engine().find("ArrowCamera")->get<Camera>()->enabled());
        EXPECT_FALSE(run.engine().find("GameManager")->get<shooot>()->isShooting);
        if (c.fails) {
            run.press("ReloadBtn");
            run.runUntil(run.runTime() + 0.1);
            EXPECT_EQ(run.count("Banner is loaded"), 1u);
            EXPECT_FLOAT_EQ(run.engine().time().timeScale(), 1.0f);
        }
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// An arrow that bursts or breaks what it strikes, or knocks it down, does not stay in the air where that
// was: it drops and lies on the ground, and its landing is not told to the judge as a second arrow's miss.
TEST(TargetHits, AnArrowThatBreaksItsTargetFallsAndLiesOnTheGround) {
    struct Case {
        std::string scene;
        AimedShots::Aim aim;
    };
    const Case cases[] = {
        {"kite", {"KiteFlight/Kite", {0, -0.2f, 0}}},
        {"lamp", {"String/Lamp", {0, -0.38f, 0}}},
        {"board", {"Board"}},
        {"bird", {"Bird/BirdBody"}},
        {"moving_skull", {"MovingSkull"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameRun run(targetScene(c.scene));
        ASSERT_TRUE(run.ok());
        ObjectRef arrow;
        shootAt(run, {c.aim}).onLaunch = [&](SceneObject& launched) { arrow = ObjectRef(&launched); };
        run.runUntil(6.0);
        ASSERT_TRUE(arrow) << "the arrow is gone";
        EXPECT_EQ(_ArrowBassedScore::noOfTargetHittedByArrow, 1);
        const Vec3 at = arrow->position();
        EXPECT_NEAR(at.y, 0.0f, 0.05f);
        run.runUntil(7.0);
        EXPECT_LT(glm::distance(arrow->position(), at), 1e-4f);  // at rest
        EXPECT_EQ(run.count("noOfHittedArrows:   1"), 1u) << run.allLines();
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// Each round is announced at its hit count, and the posts move to their heights 2 s later.
TEST(LapMode, RoundsAreAnnouncedAndThePostsMoveAfterwards) {
    GameRun run(targetScene("laps"));
    ASSERT_TRUE(run.ok());
    std::vector<AimedShots::Aim> aims;
    for (int i = 1; i <= 6; ++i) aims.push_back({"Ring" + std::to_string(i)});
    AimedShots& shots = shootAt(run, aims);
    const Label* text = run.engine().findPath("UI/LapDialog/LapText")->get<Label>();
    const auto heights = [&] {
        std::vector<float> y;
        for (const char* post : {"PostA", "PostB", "PostC"}) y.push_back(run.engine().findPath(post)->position().y);
        return y;
    };
    while (_ArrowBassedScore::noOfTargetHittedByArrow < 3 && run.runTime() < 20)
        run.runUntil(run.runTime() + 1.0 / 60.0);
    run.runUntil(run.runTime() + 2.0 / 60.0);
    EXPECT_EQ(text->text, "Well Played!\n\nRound One Completed");
    EXPECT_TRUE(run.engine().findPath("UI/LapDialog")->get<Animator>()->isInState("LapShown"));
    EXPECT_EQ(heights(), (std::vector<float>{1.2f, 1.2f, 1.2f}));  // not yet: the placement waits 2 s
    run.runUntil(run.runTime() + 2.2);
    EXPECT_EQ(heights(), (std::vector<float>{3.5f, 1.2f, 3.5f}));
    while (_ArrowBassedScore::noOfTargetHittedByArrow < 6 && run.runTime() < 40)
        run.runUntil(run.runTime() + 1.0 / 60.0);
    run.runUntil(run.runTime() + 2.0 / 60.0);
    EXPECT_EQ(text->text, "Well Played!\n\nRound Two Completed");
    run.runUntil(run.runTime() + 2.2);
    EXPECT_EQ(heights(), (std::vector<float>{3.5f, 3.5f, 1.2f}));
    EXPECT_EQ(shots.fired(), 6);
    EXPECT_EQ(run.count("4"), 1u);  // the number of entries, on the first frame
}

}  // namespace
}  // namespace toval::test
