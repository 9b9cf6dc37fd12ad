// The most of a costly part one scene may hold: a scene at the limit loads and plays, a spawn past it is
// refused and told, in one line however often it is tried, and a part destroyed makes room again.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/audio/sound_source.h"
#include "platform/physics/physics_components.h"
#include "platform/visual/visuals.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

struct LimitCase {
    const char* component;  // as a scene gives it
    std::size_t most;
    const char* countedAs;
};

const LimitCase kLimits[] = {
    {R"({"class": "Collider"})", kMostCollidersInAScene, "colliders"},
    {R"({"class": "RigidBody"})", kMostRigidBodiesInAScene, "rigid bodies"},
    {R"({"class": "ParticleEffect", "count": 5})", kMostParticleEffectsInAScene, "particle effects"},
    {R"({"class": "SoundSource"})", kMostSoundSourcesInAScene, "sound sources"},
};

// `count` objects that carry `component`, the first of them "Part", switched off, for copies to be made of.
std::string sceneOf(const LimitCase& c, std::size_t count) {
    std::string objects = R"({"name": "Part", "active": false, "components": [)" + std::string(c.component) + "]}";
    for (std::size_t i = 1; i < count; ++i)
        objects += R"(, {"name": "P)" + std::to_string(i) + R"(", "components": [)" + c.component + "]}";
    return R"({"objects": [)" + objects + "]}";
}

class SceneLimits : public EngineFixture {};

TEST_F(SceneLimits, ASpawnPastTheMostASceneHoldsIsRefusedAndToldOnce) {
    for (const LimitCase& c : kLimits) {
        SCOPED_TRACE(c.countedAs);
        makeEngine("");
        ASSERT_TRUE(load(sceneOf(c, c.most - 1))) << ::testing::PrintToString(lines());
        frames(1);
        SceneObject* part = engine().findPath("Part");
        SceneObject* last = engine().spawn(*part, Vec3(0.0f), Quat(1, 0, 0, 0));
        ASSERT_NE(last, nullptr) << "the spawn that reaches the limit";
        for (int tries = 0; tries < 30; ++tries) {
            EXPECT_EQ(engine().spawn(*part, Vec3(0.0f), Quat(1, 0, 0, 0)), nullptr);
            frames(1);
        }
        const std::string told = "error: scene \"test\": spawning \"Part\" would make " + std::to_string(c.most + 1) +
                                 " " + c.countedAs + ", more than the " + std::to_string(c.most) +
                                 " a scene may hold: it is not spawned";
        EXPECT_EQ(linesStartingWith("error: "), std::vector<std::string>{told});
        engine().destroy(last);
        frames(1);
        EXPECT_NE(engine().spawn(*part, Vec3(0.0f), Quat(1, 0, 0, 0)), nullptr) << "room again";
    }
}

// One past the limit in the scene itself: the loader names the object and component at fault, and the scene
// that plays goes on.
TEST_F(SceneLimits, ASceneThatHoldsMoreIsRefusedNamingTheFirstPartPastIt) {
    for (const LimitCase& c : kLimits) {
        SCOPED_TRACE(c.countedAs);
        makeEngine("");
        ASSERT_TRUE(load(R"({"objects": [{"name": "Running"}]})", "playing"));
        EXPECT_FALSE(load(sceneOf(c, c.most + 1)));
        frames(1);
        EXPECT_NE(engine().find("Running"), nullptr);
        const std::vector<std::string> errors = linesStartingWith("error: test.json:1:");
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(lines());
        EXPECT_NE(errors[0].find("object \"P" + std::to_string(c.most) + "\", component \""), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(": the scene holds more than " + std::to_string(c.most) + " " + c.countedAs +
                                 ", the most a scene may hold"),
                  std::string::npos)
            << errors[0];
    }
}

}  // namespace
}  // namespace toval::test
