/*
 * Measures the physics world on a synthetic level: the cost of one fixed step, and of a thousand
 * ray casts against a level that stands still. Level's constructor builds the colliders and
 * bodies, and its step method relaunches the arrow and the movers on a fixed schedule, advances
 * the world and then reads the contacts that began. Both benchmarks run 100 steps before timing,
 * so they start from a level already in motion. Everything is computed from loop indices and the
 * step count, with no random input.
 */
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/physics_world.h"

namespace toval {
namespace {

constexpr float kStep = 0.02f;
// The identity rotation, given with w first.
constexpr glm::quat kNoTurn{1.f, 0.f, 0.f, 0.f};

// A round target face of `segments` triangles, facing -x.
MeshShape targetFace(float radius, int segments) {
    // Vertex 0 is the centre and 1 to `segments` are the rim, so the triangles form a fan around
    // the centre.
    MeshShape mesh;
    mesh.vertices.push_back({0.f, 0.f, 0.f});
    for (int i = 0; i < segments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({0.f, radius * std::cos(angle), radius * std::sin(angle)});
    }
    for (int i = 0; i < segments; ++i)
        mesh.indices.insert(mesh.indices.end(), {0u, static_cast<uint32_t>(1 + i),
                                                 static_cast<uint32_t>(1 + (i + 1) % segments)});
    return mesh;
}

// A range the size of a level: ground, 49 boxes (walls, posts, boards), 10 target faces, 10 crates and
// balls bouncing about and one arrow shot again and again.
struct Level {
    PhysicsWorld world;
    std::vector<BodyId> movers;
    BodyId arrow;
    int steps = 0;
    int arrowHits = 0;
    int contacts = 0;

    Level() {
        world.createCollider({.shape = BoxShape{{60.f, 0.5f, 20.f}}, .position = {20.f, -0.5f, 0.f}});
        for (int i = 0; i < 49; ++i) {
            const float x = -10.f + 1.2f * static_cast<float>(i);
            // Odd boxes stand on the positive z side and even ones on the negative, which leaves
            // the middle free for arrow and movers. Box 3 lands at x = -6.4, z = 6.9.
            const float z = (i % 2 ? 6.f : -6.f) + 0.3f * static_cast<float>(i % 5);
            world.createCollider({.shape = BoxShape{{0.3f, 0.5f + 0.1f * static_cast<float>(i % 7), 0.3f}},
                                  .position = {x, 0.8f, z}});
        }
        for (int i = 0; i < 10; ++i)
            world.createCollider(
                {.shape = targetFace(1.f, 24),
                 .position = {30.f + 2.f * static_cast<float>(i), 1.5f, -4.f + static_cast<float>(i)}});
        for (int i = 0; i < 10; ++i) {
            const BodyId body =
                world.createBody({.position = {static_cast<float>(i), 1.f + 0.5f * static_cast<float>(i),
                                               0.5f * static_cast<float>(i % 3)}});
            world.createCollider({.shape = i % 2 ? ColliderShape{SphereShape{0.3f}}
                                                 : ColliderShape{BoxShape{{0.3f, 0.3f, 0.3f}}}},
                                 body);
            movers.push_back(body);
        }
        // At 60 units a second the arrow covers 1.2 units in one 0.02 s step, and the target faces
        // have no thickness, so it is marked continuous rather than tested only where each step
        // ends. The tip offset equals the 0.3 extent of its box along x.
        arrow = world.createBody({.continuous = true, .tip = {0.3f, 0.f, 0.f}});
        world.createCollider({.shape = BoxShape{{0.3f, 0.01f, 0.01f}}}, arrow);
    }

    void step() {
        // A new shot every 40 steps, the first at step 0. A hit leaves the arrow kinematic, so it
        // is made dynamic again before it gets its pose and velocity.
        if (steps % 40 == 0) {
            world.setKinematic(arrow, false);
            // Shot k starts at the z of target face k, wrapping after ten shots: step 440 is shot
            // 11, which uses z = -3 like shot 1.
            world.setBodyPose(arrow, {20.f, 1.5f, -4.f + static_cast<float>(steps / 40 % 10)}, kNoTurn);
            world.setVelocity(arrow, {60.f, 1.f, 0.f});
        }
        if (steps % 50 == 0) {
            // Hops towards the middle of the range, so that the crates keep meeting the ground and each
            // other.
            for (BodyId mover : movers) {
                // Only x and z steer the hop, and the upward speed is fixed at 4: a mover at x =
                // 0, z = 0.5 gets the velocity (2, 4, -0.2).
                const glm::vec3 offset = glm::vec3(5.f, 0.f, 0.f) - world.bodyPose(mover).position;
                world.setVelocity(mover,
                                  glm::vec3(0.f, 4.f, 0.f) + 0.4f * glm::vec3(offset.x, 0.f, offset.z));
            }
        }
        world.step(kStep);
        contacts += static_cast<int>(world.contactsBegan().size());
        for (const ContactBegan& contact : world.contactsBegan()) {
            if (contact.bodyA != arrow) continue;
            // Making the arrow kinematic stops it where it hit until the next shot.
            world.setKinematic(arrow, true);
            ++arrowHits;
        }
        ++steps;
    }
};

void stepLevel(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) level.step();
    for (auto _ : state) level.step();
    // What the steps did, to show the level kept moving: contacts begun and arrows stuck per 100 steps.
    state.counters["contacts"] = benchmark::Counter(100.0 * level.contacts / level.steps);
    // The 100 warm-up steps are in both the totals and the step count, so the ratio holds for any
    // number of iterations. One shot per 40 steps means 2.5 shots per 100 steps, a yardstick for
    // this figure.
    state.counters["arrowHits"] = benchmark::Counter(100.0 * level.arrowHits / level.steps);
}
BENCHMARK(stepLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void castThousandRays(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) level.step();
    // The rays are prepared before timing, so the sines and cosines are not charged to the casts.
    std::vector<glm::vec3> origins, directions;
    for (int i = 0; i < 1000; ++i) {
        const float t = static_cast<float>(i);
        origins.push_back({-12.f + 0.05f * t, 1.f + 0.5f * std::sin(t), 0.f});
        directions.push_back({1.f, 0.1f * std::cos(0.7f * t), 0.4f * std::sin(1.3f * t)});
    }
    for (auto _ : state) {
        int hits = 0;
        for (size_t i = 0; i < origins.size(); ++i)
            hits += level.world.rayCast(origins[i], directions[i], 60.f).has_value();
        // Using the hit count keeps the compiler from dropping casts whose results nothing else
        // reads.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(castThousandRays)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
