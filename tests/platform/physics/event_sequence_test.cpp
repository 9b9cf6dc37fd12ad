#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "physics_test_context.h"

namespace toval {
namespace {

constexpr glm::quat kNoTurn{1.f, 0.f, 0.f, 0.f};
constexpr const char* kExpectedFile = "tests/platform/physics/busy_world_events.txt";

// A busy yard: a floor of two slabs with a seam, crates, balls, a capsule and a two-part dumbbell hopping
// about, a sliding kinematic platform with a crate riding it, a static trigger zone, a ball carrying a
// trigger of its own, a target face and an arrow shot through the zone again and again. Every collider is
// named by its user data, so that the recorded events read as a story.
struct BusyYard {
    PhysicsWorld world;
    std::vector<std::string> names;
    std::vector<BodyId> hoppers;
    BodyId platform;
    BodyId arrow;
    std::vector<std::string> events;

    uint64_t named(const std::string& name) {
        names.push_back(name);
        return names.size() - 1;
    }
    void addStatic(const std::string& name, const ColliderShape& shape, const glm::vec3& position,
                   bool trigger = false) {
        world.createCollider({.shape = shape, .position = position, .isTrigger = trigger, .userData = named(name)});
    }
    BodyId addBody(const std::string& name, const ColliderShape& shape, BodyDef def) {
        const BodyId body = world.createBody(def);
        world.createCollider({.shape = shape, .userData = named(name)}, body);
        return body;
    }

    BusyYard() {
        addStatic("slabWest", BoxShape{{10.f, 0.5f, 10.f}}, {-10.f, -0.5f, 0.f});
        addStatic("slabEast", BoxShape{{10.f, 0.5f, 10.f}}, {10.f, -0.5f, 0.f});
        addStatic("zone", BoxShape{{1.f, 1.f, 1.f}}, {4.f, 1.5f, 0.f}, true);
        MeshShape face;
        face.vertices = {{0.f, -1.f, -1.f}, {0.f, 1.f, -1.f}, {0.f, 1.f, 1.f}, {0.f, -1.f, 1.f}};
        face.indices = {0, 1, 2, 0, 2, 3};
        addStatic("target", face, {12.f, 1.5f, 0.f});

        for (int i = 0; i < 6; ++i) {
            const float x = -3.f + 1.1f * static_cast<float>(i);
            const ColliderShape shape = i % 3 == 0   ? ColliderShape{BoxShape{{0.3f, 0.3f, 0.3f}}}
                                        : i % 3 == 1 ? ColliderShape{SphereShape{0.3f}}
                                                     : ColliderShape{CapsuleShape{0.2f, 0.8f, CapsuleAxis::X}};
            hoppers.push_back(
                addBody("hopper" + std::to_string(i), shape,
                        {.position = {x, 0.6f + 0.4f * static_cast<float>(i), 0.3f * static_cast<float>(i % 2)}}));
        }
        const BodyId dumbbell = world.createBody({.position = {-1.f, 2.f, -2.f}});
        world.createCollider({.shape = SphereShape{0.25f}, .position = {-0.5f, 0.f, 0.f}, .userData = named("bellW")},
                             dumbbell);
        world.createCollider({.shape = SphereShape{0.25f}, .position = {0.5f, 0.f, 0.f}, .userData = named("bellE")},
                             dumbbell);
        hoppers.push_back(dumbbell);
        const BodyId sensorBall = world.createBody({.position = {1.f, 1.f, 2.f}});
        world.createCollider({.shape = SphereShape{0.3f}, .userData = named("sensorBall")}, sensorBall);
        world.createCollider({.shape = SphereShape{0.6f}, .isTrigger = true, .userData = named("sensorHalo")},
                             sensorBall);
        hoppers.push_back(sensorBall);

        platform = addBody("platform", BoxShape{{1.f, 0.1f, 1.f}},
                           {.type = BodyType::Kinematic, .position = {-6.f, 0.5f, 3.f}});
        addBody("rider", BoxShape{{0.25f, 0.25f, 0.25f}}, {.position = {-6.f, 1.f, 3.f}});

        arrow = world.createBody({.useGravity = false, .continuous = true, .tip = {0.3f, 0.f, 0.f}});
        world.createCollider({.shape = BoxShape{{0.3f, 0.015f, 0.015f}}, .userData = named("arrow")}, arrow);
    }

    void step(int n) {
        if (n % 40 == 0) {
            world.setKinematic(arrow, false);
            world.setBodyPose(arrow, {-2.f, 1.5f, -0.6f + 0.3f * static_cast<float>(n / 40 % 5)}, kNoTurn);
            world.setVelocity(arrow, {50.f, 0.f, 0.f});
        }
        if (n % 50 == 10) {
            // Hops towards the seam, so that the bodies keep landing, rolling over it and meeting each other.
            for (BodyId hopper : hoppers) {
                const glm::vec3 offset = glm::vec3(0.f, 0.f, 0.f) - world.bodyPose(hopper).position;
                world.setVelocity(hopper, glm::vec3(0.f, 3.f, 0.f) + 0.6f * glm::vec3(offset.x, 0.f, offset.z));
            }
        }
        const float t = 0.02f * static_cast<float>(n);
        world.setBodyPose(platform, {-6.f + 2.f * std::sin(0.8f * t), 0.5f, 3.f}, kNoTurn);
        world.step(PhysicsTestContext::kStep);
        for (const ContactBegan& contact : world.contactsBegan()) {
            record(n, "contact", contact.colliderA, contact.colliderB, &contact.points);
            if (contact.bodyA == arrow) world.setKinematic(arrow, true);
        }
        for (const TriggerEntered& entered : world.triggersEntered())
            record(n, "trigger", entered.trigger, entered.other, nullptr);
    }

    void record(int n, const char* kind, ColliderId a, ColliderId b, const std::vector<PhysicsContact>* points) {
        std::ostringstream line;
        line << n << ' ' << kind << ' ' << names.at(world.colliderUserData(a)) << ' '
             << names.at(world.colliderUserData(b));
        if (points) {
            char first[64];
            std::snprintf(first, sizeof first, " %zu (%.3f %.3f %.3f)", points->size(), points->at(0).position.x,
                          points->at(0).position.y, points->at(0).position.z);
            line << first;
        }
        events.push_back(line.str());
    }
};

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The contacts and triggers a busy world reports over 400 steps, event by event, exactly as the recorded
// run did; when they differ the new run is written beside the test binary to compare.
TEST(EventSequence, busyWorldReportsTheRecordedEvents) {
    BusyYard yard;
    for (int n = 0; n < 400; ++n) yard.step(n);

    const std::vector<std::string> expected = linesOf(kExpectedFile);
    if (yard.events != expected) {
        const std::string actualFile = testing::TempDir() + "busy_world_events.actual.txt";
        std::ofstream out(actualFile);
        for (const std::string& line : yard.events) out << line << '\n';
        ADD_FAILURE() << "the events differ from " << kExpectedFile << "; this run's are in " << actualFile;
    }
    ASSERT_FALSE(expected.empty()) << "no events recorded in " << kExpectedFile;
    EXPECT_EQ(yard.events, expected);
}

}  // namespace
}  // namespace toval
