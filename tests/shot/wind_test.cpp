// The skill levels and their wind, played through the real game: still air leaves every flight as it was,
// the wind carries an arrow aside by what the flight's physics steps add up to at any frame rate, it is
// drawn from the level's seed as often as the skill level says, the screen and the range show it, and the
// practice range's cubes choose the level.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <cstring>

#include "bot/level_bot.h"
#include "navigation/keys/keys.h"
#include "navigation/keys/player_keys.h"
#include "platform/ui/widgets.h"
#include "shot/LevelWind.h"
#include "shot/WindVane.h"
#include "shot/arrow_flight.h"
#include "shot/skill_level.h"
#include "support/aimed_shots.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

using playerKeys::kSkillLevel;

constexpr double kRunLimit = 150.0;  // run seconds; the bot wins any of these levels in well under a minute

LevelWind& windOf(GameRun& run) {
    return *run.engine().findPath("GameManager/Wind")->get<LevelWind>();
}

std::vector<std::string> windLines(const GameRun& run) {
    std::vector<std::string> found;
    for (const std::string& line : run.lines())
        if (line.rfind("wind ", 0) == 0) found.push_back(line);
    return found;
}

// The level bot's play, with the place and turn of every arrow written down before every frame.
class RecordedPlay : public InputDriver {
public:
    void drive(Engine& engine, double runTime) override {
        engine.forEach<ArrowFlight>([&](ArrowFlight& arrow) {
            const Vec3 at = arrow.sceneObject().position();
            const Quat turn = arrow.sceneObject().rotation();
            samples.insert(samples.end(), {at.x, at.y, at.z, turn.w, turn.x, turn.y, turn.z});
        });
        bot_->drive(engine, runTime);
    }
    std::optional<std::string> result() const override { return bot_->result(); }

    std::vector<float> samples;

private:
    std::unique_ptr<InputDriver> bot_ = makeLevelBot();
};

struct Play {
    std::optional<std::string> result;
    std::vector<float> samples;
    std::vector<std::string> lines;
};

enum class Air { noWindAtAll, keyNeverWritten, skillOne };

Play playStill(const std::string& scene, Air air) {
    std::map<std::string, int> prefs{{keys::kModeValue, keys::kModeTarget}};
    if (air == Air::skillOne) prefs[kSkillLevel] = 1;
    GameRun run({.scene = scene, .prefs = prefs});
    if (!run.ok()) return {};
    // Gone before its first frame, the wind never runs: the level plays as it did before it had one.
    if (air == Air::noWindAtAll) run.engine().destroy(run.engine().findPath("GameManager/Wind"));
    auto driver = std::make_unique<RecordedPlay>();
    RecordedPlay* recorded = driver.get();
    run.app().setDriver(std::move(driver));
    run.runUntil(kRunLimit);
    return {recorded->result(), recorded->samples, run.lines()};
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Ring, rescue, arcade and computer-archer levels, the computer's arrows with the player's: at skill level 1
// (chosen, or never chosen) every arrow of the bot's whole play is where it was without any wind, to the bit,
// frame by frame.
TEST(Wind, AtSkillLevelOneEveryFlightIsExactlyAsWithoutAWind) {
    for (const char* scene : {"T1", "T12", "L3", "A5", "3"}) {
        SCOPED_TRACE(scene);
        const Play without = playStill(scene, Air::noWindAtAll);
        ASSERT_TRUE(without.result);
        ASSERT_EQ(without.result->rfind("WON", 0), 0u) << *without.result;
        ASSERT_GT(without.samples.size(), 0u);
        for (const Air air : {Air::keyNeverWritten, Air::skillOne}) {
            const Play still = playStill(scene, air);
            EXPECT_EQ(still.result, without.result);
            EXPECT_TRUE(sameBits(still.samples, without.samples))
                << still.samples.size() / 7 << " arrow samples against " << without.samples.size() / 7;
            EXPECT_EQ(still.lines, without.lines);
        }
    }
}

// Where one arrow aimed straight at the gold sticks, loosed in still air and in a 2 m/s wind.
struct Landing {
    Vec3 still{0.0f};
    Vec3 windy{0.0f};
    Vec3 predicted{0.0f};  // the drift the wind says it gives over the flight
};

std::optional<Vec3> landingOf(GameRun& run) {
    auto driver = std::make_unique<AimedShots>(std::vector<AimedShots::Aim>{{"ArcheryTarget"}});
    ArrowFlight* flight = nullptr;
    driver->onLaunch = [&](SceneObject& arrow) { flight = arrow.get<ArrowFlight>(); };
    run.app().setDriver(std::move(driver));
    for (int frame = 0; frame < 1000 && !(flight && flight->isStuck); ++frame) run.app().stepFrame();
    if (!flight || !flight->isStuck) return std::nullopt;
    return flight->sceneObject().toWorld({0.3f, 0.0f, 0.0f});
}

std::optional<Landing> landings(double frameSeconds) {
    Landing landing;
    GameRun still({.scene = "archery", .frameSeconds = frameSeconds});
    GameRun windy({.scene = "archery", .prefs = {{kSkillLevel, 2}}, .frameSeconds = frameSeconds});
    if (!still.ok() || !windy.ok()) return std::nullopt;
    windOf(windy).strengths[1] = Vec2(2.0f);
    const std::optional<Vec3> stillAt = landingOf(still);
    const std::optional<Vec3> windyAt = landingOf(windy);
    if (!stillAt || !windyAt) return std::nullopt;
    const Vec3 from = windy.engine().findPath("AimCamera")->position();
    const float flight = (glm::distance(from, *windyAt) - 0.3f) / 30.0f;
    return Landing{*stillAt, *windyAt, windOf(windy).driftAfter(flight)};
}

// The wind carries the arrow aside by what the physics steps add up to, out of the gold, so that the player
// must aim off; the frame rate changes nothing of that.
TEST(Wind, ItCarriesTheArrowAsideByItsDriftAtAnyFrameRate) {
    std::optional<Vec3> firstOffset;
    for (const double frameSeconds : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        SCOPED_TRACE(frameSeconds);
        const std::optional<Landing> landing = landings(frameSeconds);
        ASSERT_TRUE(landing) << "an arrow did not stick";
        const Vec3 offset = landing->windy - landing->still;
        EXPECT_NEAR(offset.z, landing->predicted.z, 0.03f);
        EXPECT_NEAR(offset.y, 0.0f, 0.01f);  // a wind over the ground pushes level
        EXPECT_GT(std::abs(offset.z), 0.25f) << "still in the gold";
        if (!firstOffset) firstOffset = offset;
        EXPECT_NEAR(offset.z, firstOffset->z, 0.01f);
    }
}

struct SkillCase {
    int skill;
    bool everyArrow;  // drawn again whenever an arrow's flight is over, or once for the level
};

// The bot plays a level of several arrows at every skill level; each wind drawn lies within its level's
// strengths and blows across the range, and the same seed draws the same winds.
TEST(Wind, EachSkillLevelDrawsItsWindsFromTheLevelsSeed) {
    const SkillCase cases[] = {{2, false}, {3, true}, {4, true}, {5, true}, {6, true}};
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.skill);
        std::vector<std::string> drawn[2];
        for (int replay = 0; replay < 2; ++replay) {
            GameRun run(
                {.scene = "T7", .prefs = {{keys::kModeValue, keys::kModeTarget}, {kSkillLevel, c.skill}}, .seed = 4});
            ASSERT_TRUE(run.ok());
            std::unique_ptr<InputDriver> bot = makeLevelBot();
            const InputDriver* played = bot.get();
            run.app().setDriver(std::move(bot));
            run.runUntil(kRunLimit);
            ASSERT_TRUE(played->result());
            EXPECT_EQ(played->result()->rfind("WON", 0), 0u) << *played->result();
            drawn[replay] = windLines(run);
            const Vec2 strengths = windOf(run).strengths[size_t(c.skill - 1)];
            for (const std::string& line : drawn[replay]) {
                float strength = 0.0f;
                float heading = 0.0f;
                ASSERT_EQ(std::sscanf(line.c_str(), "wind %f m/s heading %f", &strength, &heading), 2) << line;
                EXPECT_GE(strength, strengths.x - 0.05f) << line;
                EXPECT_LE(strength, strengths.y + 0.05f) << line;
                EXPECT_GE(std::abs(std::sin(glm::radians(heading))), std::cos(glm::radians(45.0f)) - 0.01f) << line;
            }
        }
        if (c.everyArrow) {
            EXPECT_GE(drawn[0].size(), 5u);  // the level takes five arrows
        } else {
            EXPECT_EQ(drawn[0].size(), 1u);
        }
        EXPECT_EQ(drawn[0], drawn[1]);
    }
}

TEST(Wind, AnotherSeedOrAnotherLevelDrawsAnotherWind) {
    const auto firstWind = [](const std::string& scene, uint64_t seed) {
        GameRun run({.scene = scene, .prefs = {{kSkillLevel, 3}}, .seed = seed});
        run.runUntil(0.1);
        return windLines(run);
    };
    const std::vector<std::string> base = firstWind("T1", 4);
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(firstWind("T1", 4), base);
    EXPECT_NE(firstWind("T1", 5), base);
    EXPECT_NE(firstWind("T2", 4), base);
}

// The gauge shows the strength and points the way the wind blows as the archer looks down the range, and the
// range's flags stream that way; in still air the gauge is hidden and the flags stand as placed.
TEST(Wind, TheGaugeAndTheFlagsShowTheWind) {
    for (const int skill : {1, 5}) {
        SCOPED_TRACE(skill);
        GameRun run({.scene = "T2", .prefs = {{kSkillLevel, skill}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.1);
        const LevelWind& wind = windOf(run);
        const SceneObject* gauge = run.engine().findPath("UI/WindGauge");
        ASSERT_NE(gauge, nullptr);
        const SceneObject* dial = gauge->findChild("Dial");
        std::vector<const SceneObject*> flags;
        run.engine().forEach<WindVane>([&](WindVane& vane) { flags.push_back(&vane.sceneObject()); });
        ASSERT_EQ(flags.size(), 2u);
        if (skill == 1) {
            for (const SceneObject* part : gauge->children()) EXPECT_FALSE(part->active()) << part->name();
            for (const SceneObject* flag : flags) EXPECT_NEAR(flag->euler().y, 0.0f, 1e-3f);
            continue;
        }
        for (const SceneObject* part : gauge->children()) EXPECT_TRUE(part->active()) << part->name();
        EXPECT_EQ(gauge->findChild("Strength")->get<Label>()->text, fmt::format("{:.1f} m/s", wind.strength()));
        // The dial's arrow points right unturned: on screen, up is downrange (+x) and left is +z.
        const float turn = glm::radians(dial->euler().z);
        const Vec3 blows = glm::normalize(wind.push());
        EXPECT_NEAR(std::cos(turn), -blows.z, 1e-4f);
        EXPECT_NEAR(std::sin(turn), blows.x, 1e-4f);
        // The cloth hangs along the flag's own +z.
        for (const SceneObject* flag : flags) {
            const Vec3 cloth = flag->rotation() * Vec3(0, 0, 1);
            EXPECT_NEAR(glm::dot(cloth, blows), 1.0f, 1e-4f);
        }
    }
}

// At the top skill level the drawn bow shows no crosshair; below it, it does.
TEST(Wind, TheCrosshairHidesOnlyAtTheSkillLevelThatSaysSo) {
    for (int skill = kLowestSkill; skill <= kHighestSkill; ++skill) {
        SCOPED_TRACE(skill);
        GameRun run({.scene = "T1", .input = "hold_the_draw.jsonl", .prefs = {{kSkillLevel, skill}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(2.0);
        EXPECT_TRUE(run.engine().findPath("GameManager")->get<BowGesture>()->_isOverReady);
        EXPECT_EQ(run.engine().findPath("UI/CrossHair")->ownActive(), skill != kHighestSkill);
    }
}

// In the practice range a tap on a cube chooses its skill level, stores it, names it and blows its wind at
// once; a drag that starts on a cube to aim chooses nothing.
TEST(Wind, ATapOnASkillCubeChoosesItsLevelAndADragDoesNot) {
    GameRun run({.scene = "archery"});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.2);
    const Label& chosen = *run.engine().find("SkillChosen")->get<Label>();
    EXPECT_EQ(chosen.text, "Skill level 1 Sheriff of Nottingham");
    EXPECT_EQ(windOf(run).strength(), 0.0f);
    run.press("Cube5");
    run.runUntil(0.4);
    EXPECT_EQ(run.prefs().getInt(kSkillLevel), 5);
    EXPECT_EQ(chosen.text, "Skill level 5 Merry Green Man");
    EXPECT_TRUE(run.logged("skill level 5"));
    EXPECT_GE(windOf(run).strength(), windOf(run).strengths[4].x);
    EXPECT_TRUE(run.engine().findPath("UI/WindGauge/Dial")->active());

    const Camera* aim = run.engine().findPath("AimCamera")->get<Camera>();
    const Vec2 onCube2 = aim->pixelOf(run.engine().find("Cube2")->position()).value();
    Input& input = run.engine().input();
    input.pointerPress(onCube2);
    run.app().stepFrame();
    input.pointerMove(onCube2 + Vec2(80.0f, 0.0f));
    run.app().stepFrame();
    input.pointerRelease();
    run.app().stepFrame();
    EXPECT_EQ(run.prefs().getInt(kSkillLevel), 5);
    EXPECT_TRUE(run.errors().empty()) << run.allLines();
}

TEST(SkillLevel, AStoredLevelOutsideOneToSixIsReportedAndPlaysAtOne) {
    for (const int stored : {7, -1}) {
        SCOPED_TRACE(stored);
        GameRun run({.scene = "T1", .prefs = {{kSkillLevel, stored}}});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.1);
        EXPECT_EQ(windOf(run).skill(), 1);
        EXPECT_TRUE(windLines(run).empty());
        EXPECT_TRUE(run.logged(fmt::format(
            "error: preference store: \"skillLevel\": {} is not a skill level (1 to 6); playing at 1", stored)))
            << run.allLines();
    }
}

}  // namespace
}  // namespace toval::test
