// What the physics layer costs over Bullet itself: each world is stepped once through PhysicsWorld and once
// through a bare btDiscreteDynamicsWorld with the same shapes, the same fixed step and the same sweep of the
// arrow's tip, and the summary at the end gives both medians and their ratio. On a machine that is not quiet,
// add --benchmark_enable_random_interleaving=true so that both sides meet the same load.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/physics_world.h"
#include "support/ratio_report.h"

namespace toval {
namespace {

constexpr float kStep = 0.02f;
constexpr glm::quat kNoTurn{1.f, 0.f, 0.f, 0.f};
constexpr glm::vec3 kArrowTip{0.3f, 0.f, 0.f};

struct ArrowKind {
    float mass;
    bool useGravity;
    BoxShape shape;
    bool startsKinematic;  // waiting in the quiver until shot
};
// The busy range's arrow is a plain 1 kg body; a level's arrows are the game's, flying without gravity.
const ArrowKind kRangeArrow{1.f, true, BoxShape{{0.3f, 0.01f, 0.01f}}, false};
const ArrowKind kLevelArrow{0.05f, false, BoxShape{{0.3f, 0.015f, 0.015f}}, true};

// The world as the game drives it: through PhysicsWorld, reading the events of every step and making an
// arrow kinematic where it strikes.
class LayerWorld {
public:
    using Static = ColliderId;
    using Body = BodyId;

    Static addStatic(const ColliderShape& shape, const glm::vec3& position) {
        return world_.createCollider({.shape = shape, .position = position});
    }
    void placeStatic(Static collider, const glm::vec3& position) {
        world_.setColliderPose(collider, position, kNoTurn);
    }
    Body addBody(const ColliderShape& shape, const glm::vec3& position) {
        const BodyId body = world_.createBody({.position = position});
        world_.createCollider({.shape = shape}, body);
        return body;
    }
    Body addArrow(const ArrowKind& kind) {
        const BodyId arrow = world_.createBody({.type = kind.startsKinematic ? BodyType::Kinematic : BodyType::Dynamic,
                                                .mass = kind.mass,
                                                .useGravity = kind.useGravity,
                                                .continuous = true,
                                                .tip = kArrowTip,
                                                .userData = kArrowMark});
        world_.createCollider({.shape = kind.shape}, arrow);
        return arrow;
    }
    void shoot(Body arrow, const glm::vec3& from, const glm::vec3& velocity) {
        world_.setKinematic(arrow, false);
        world_.setBodyPose(arrow, from, kNoTurn);
        world_.setVelocity(arrow, velocity);
    }
    void follow(Body body, const glm::vec3& position) { world_.setBodyPose(body, position, kNoTurn); }
    bool isKinematic(Body body) const { return world_.isKinematic(body); }
    glm::vec3 position(Body body) const { return world_.bodyPose(body).position; }
    void setVelocity(Body body, const glm::vec3& velocity) { world_.setVelocity(body, velocity); }

    PhysicsWorld& world() { return world_; }

    // Steps and returns how many contacts began.
    int step() {
        world_.step(kStep);
        for (const ContactBegan& contact : world_.contactsBegan())
            if (!world_.isKinematic(contact.bodyA) && world_.bodyUserData(contact.bodyA) == kArrowMark)
                world_.setKinematic(contact.bodyA, true);
        return static_cast<int>(world_.contactsBegan().size());
    }

private:
    static constexpr uint64_t kArrowMark = 1;
    PhysicsWorld world_;
};

// The same world on bare Bullet: shapes from the same builder, bodies as compounds like the layer's, the same
// settings that change what Bullet computes, and the arrow's tip swept by one ray test a step.
class RawWorld {
public:
    using Static = btCollisionObject*;
    using Body = btRigidBody*;

    RawWorld() {
        world_.setGravity(btVector3(0.f, -9.81f, 0.f));
        world_.getSolverInfo().m_linearSlop = 0.001f;
        world_.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        btCollisionObjectArray& objects = world_.getCollisionObjectArray();
        while (objects.size() > 0) world_.removeCollisionObject(objects[objects.size() - 1]);
    }

    Static addStatic(const ColliderShape& shape, const glm::vec3& position) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapeOf(shape, false));
        object->setWorldTransform(toBt(position, kNoTurn));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(std::move(object));
        return statics_.back().get();
    }
    void placeStatic(Static object, const glm::vec3& position) {
        object->setWorldTransform(toBt(position, kNoTurn));
        world_.updateSingleAabb(object);
    }
    Body addBody(const ColliderShape& shape, const glm::vec3& position) { return add(shape, position, 1.f, true); }
    Body addArrow(const ArrowKind& kind) {
        const Body arrow = add(kind.shape, {0.f, 0.f, 0.f}, kind.mass, kind.useGravity);
        arrows_.push_back({arrow, kind.mass, btVector3(0.f, 0.f, 0.f)});
        if (kind.startsKinematic) setKinematic(arrow, true);
        return arrow;
    }
    void shoot(Body arrow, const glm::vec3& from, const glm::vec3& velocity) {
        setKinematic(arrow, false);
        arrow->setCenterOfMassTransform(toBt(from, kNoTurn));
        world_.updateSingleAabb(arrow);
        arrow->setLinearVelocity(toBt(velocity));
    }
    void follow(Body body, const glm::vec3& position) {
        body->setWorldTransform(toBt(position, kNoTurn));
        body->setInterpolationWorldTransform(body->getWorldTransform());
    }
    bool isKinematic(Body body) const { return body->isKinematicObject(); }
    glm::vec3 position(Body body) const { return toGlm(body->getWorldTransform().getOrigin()); }
    void setVelocity(Body body, const glm::vec3& velocity) { body->setLinearVelocity(toBt(velocity)); }

    // Steps and returns how many arrows struck.
    int step() {
        for (Arrow& arrow : arrows_) arrow.tipBefore = arrow.body->getWorldTransform() * toBt(kArrowTip);
        world_.stepSimulation(kStep, 1, kStep);
        int struck = 0;
        for (Arrow& arrow : arrows_)
            if (!arrow.body->isKinematicObject()) struck += sweep(arrow);
        return struck;
    }

private:
    struct Arrow {
        btRigidBody* body;
        float mass;
        btVector3 tipBefore;
    };
    struct SkipSelf : btCollisionWorld::ClosestRayResultCallback {
        SkipSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
            : ClosestRayResultCallback(from, to), self_(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* self_;
    };

    btCollisionShape* shapeOf(const ColliderShape& shape, bool convex) {
        built_.push_back(buildShape(shape, glm::vec3(1.f), convex, 0));
        return built_.back().shape.get();
    }
    Body add(const ColliderShape& shape, const glm::vec3& position, float mass, bool useGravity) {
        auto compound = std::make_unique<btCompoundShape>(false);
        compound->addChildShape(btTransform::getIdentity(), shapeOf(shape, true));
        btVector3 inertia;
        compound->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = toBt(position, kNoTurn);
        auto body = std::make_unique<btRigidBody>(info);
        compounds_.push_back(std::move(compound));
        bodies_.push_back(std::move(body));
        Body added = bodies_.back().get();
        world_.addRigidBody(added);
        added->setGravity(useGravity ? btVector3(0.f, -9.81f, 0.f) : btVector3(0.f, 0.f, 0.f));
        added->forceActivationState(DISABLE_DEACTIVATION);
        return added;
    }
    // Only arrows switch; a kinematic body has no mass, as in the layer.
    void setKinematic(Body body, bool kinematic) {
        if (body->isKinematicObject() == kinematic) return;
        const btVector3 gravity = body->getGravity();
        world_.removeRigidBody(body);
        for (const Arrow& arrow : arrows_) {
            if (arrow.body != body) continue;
            btVector3 inertia(0.f, 0.f, 0.f);
            if (!kinematic) body->getCollisionShape()->calculateLocalInertia(arrow.mass, inertia);
            body->setMassProps(kinematic ? 0.f : arrow.mass, inertia);
        }
        body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
        // setMassProps marks a massless body static.
        int flags =
            body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        world_.addRigidBody(body);
        body->setGravity(gravity);
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    int sweep(Arrow& arrow) {
        btTransform& transform = arrow.body->getWorldTransform();
        const btVector3 to = transform * toBt(kArrowTip);
        SkipSelf ray(arrow.tipBefore, to, arrow.body);
        world_.rayTest(arrow.tipBefore, to, ray);
        if (!ray.hasHit()) return 0;
        transform.setOrigin(transform.getOrigin() + (ray.m_hitPointWorld - to));
        world_.updateSingleAabb(arrow.body);
        setKinematic(arrow.body, true);
        return 1;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<BuiltShape> built_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<Arrow> arrows_;
};

// A round target face of `segments` triangles, facing -x.
MeshShape targetFace(float radius, int segments) {
    MeshShape mesh;
    mesh.vertices.push_back({0.f, 0.f, 0.f});
    for (int i = 0; i < segments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({0.f, radius * std::cos(angle), radius * std::sin(angle)});
    }
    for (int i = 0; i < segments; ++i)
        mesh.indices.insert(mesh.indices.end(),
                            {0u, static_cast<uint32_t>(1 + i), static_cast<uint32_t>(1 + (i + 1) % segments)});
    return mesh;
}

// A busy range: ground, 49 boxes (walls, posts, boards), 10 target faces, 10 crates and balls bouncing
// about and one arrow shot again and again.
template <class World>
struct BusyRange {
    World world;
    std::vector<typename World::Body> movers;
    typename World::Body arrow;
    int steps = 0;

    BusyRange() {
        world.addStatic(BoxShape{{60.f, 0.5f, 20.f}}, {20.f, -0.5f, 0.f});
        for (int i = 0; i < 49; ++i) {
            const float x = -10.f + 1.2f * static_cast<float>(i);
            const float z = (i % 2 ? 6.f : -6.f) + 0.3f * static_cast<float>(i % 5);
            world.addStatic(BoxShape{{0.3f, 0.5f + 0.1f * static_cast<float>(i % 7), 0.3f}}, {x, 0.8f, z});
        }
        for (int i = 0; i < 10; ++i)
            world.addStatic(targetFace(1.f, 24),
                            {30.f + 2.f * static_cast<float>(i), 1.5f, -4.f + static_cast<float>(i)});
        for (int i = 0; i < 10; ++i)
            movers.push_back(world.addBody(
                i % 2 ? ColliderShape{SphereShape{0.3f}} : ColliderShape{BoxShape{{0.3f, 0.3f, 0.3f}}},
                {static_cast<float>(i), 1.f + 0.5f * static_cast<float>(i), 0.5f * static_cast<float>(i % 3)}));
        arrow = world.addArrow(kRangeArrow);
    }

    int step() {
        if (steps % 40 == 0)
            world.shoot(arrow, {20.f, 1.5f, -4.f + static_cast<float>(steps / 40 % 10)}, {60.f, 1.f, 0.f});
        if (steps % 50 == 0) {
            // Hops towards the middle of the range, so that the crates keep meeting the ground and each
            // other.
            for (auto mover : movers) {
                const glm::vec3 offset = glm::vec3(5.f, 0.f, 0.f) - world.position(mover);
                world.setVelocity(mover, glm::vec3(0.f, 4.f, 0.f) + 0.4f * glm::vec3(offset.x, 0.f, offset.z));
            }
        }
        ++steps;
        return world.step();
    }
};

// Level T7 as its physics sees it: the ground, a target riding a lift and one sliding on a rail (static
// colliders the level moves every step), and its eight arrows shot in turn from the archer's place, each
// flying until it strikes and then riding the target it stuck in.
template <class World>
struct LiftAndRail {
    static constexpr int kArrows = 8;
    static constexpr int kStepsPerShot = 50;

    World world;
    typename World::Static lift;
    typename World::Static rail;
    std::vector<typename World::Body> arrows;
    std::vector<glm::vec3> stuckOffset = std::vector<glm::vec3>(kArrows);
    static constexpr int kInQuiver = -2;
    static constexpr int kFlying = -1;
    std::vector<int> stuckIn = std::vector<int>(kArrows, kInQuiver);  // or the target it is stuck in
    glm::vec3 targets[2];
    int steps = 0;

    LiftAndRail() {
        world.addStatic(BoxShape{{100.f, 0.5f, 100.f}}, {0.f, -0.5f, 0.f});
        place(0.f);
        lift = world.addStatic(BoxShape{{0.06f, 1.f, 1.f}}, targets[0]);
        rail = world.addStatic(BoxShape{{0.06f, 1.f, 1.f}}, targets[1]);
        for (int i = 0; i < kArrows; ++i) arrows.push_back(world.addArrow(kLevelArrow));
    }

    // Where the targets' faces are at `time` seconds: the lift goes up and down over 3 s, the rail to and fro
    // over 3.5 s.
    void place(float time) {
        const auto pingPong = [](float t, float period) { return 1.f - std::abs(1.f - std::fmod(t / period, 2.f)); };
        targets[0] = {13.06f, 1.3f + 2.5f * pingPong(time, 3.f), 3.2f};
        targets[1] = {14.06f, 2.1f, -2.6f - 1.8f + 3.6f * pingPong(time, 3.5f)};
    }

    int step() {
        place(kStep * static_cast<float>(steps));
        world.placeStatic(lift, targets[0]);
        world.placeStatic(rail, targets[1]);
        if (steps % kStepsPerShot == 0) {
            const int shot = steps / kStepsPerShot % kArrows;
            const glm::vec3 from{-9.8f, 1.9f, 0.4f};
            const glm::vec3 aim = targets[shot % 2] + glm::vec3(-0.3f, 0.f, 0.f) - from;
            stuckIn[shot] = kFlying;
            world.shoot(arrows[shot], from, 45.f * glm::normalize(aim));
        }
        for (int i = 0; i < kArrows; ++i)
            if (stuckIn[i] >= 0) world.follow(arrows[i], targets[stuckIn[i]] + stuckOffset[i]);
        ++steps;
        const int events = world.step();
        for (int i = 0; i < kArrows; ++i) {
            if (stuckIn[i] != kFlying || !world.isKinematic(arrows[i])) continue;
            const glm::vec3 at = world.position(arrows[i]);
            stuckIn[i] = glm::distance(at, targets[0]) < glm::distance(at, targets[1]) ? 0 : 1;
            stuckOffset[i] = at - targets[stuckIn[i]];
        }
        return events;
    }
};

template <class Range>
void stepRange(benchmark::State& state) {
    Range range;
    for (int i = 0; i < 100; ++i) range.step();
    int events = 0;
    const int stepsBefore = range.steps;
    for (auto _ : state) events += range.step();
    // What the steps did, to show the world kept moving: events (contacts begun, or arrows struck for bare
    // Bullet) per 100 steps.
    state.counters["events"] = benchmark::Counter(100.0 * events / std::max(1, range.steps - stepsBefore));
}

void castThousandRays(benchmark::State& state) {
    BusyRange<LayerWorld> range;
    for (int i = 0; i < 100; ++i) range.step();
    std::vector<glm::vec3> origins, directions;
    for (int i = 0; i < 1000; ++i) {
        const float t = static_cast<float>(i);
        origins.push_back({-12.f + 0.05f * t, 1.f + 0.5f * std::sin(t), 0.f});
        directions.push_back({1.f, 0.1f * std::cos(0.7f * t), 0.4f * std::sin(1.3f * t)});
    }
    PhysicsWorld& world = range.world.world();
    for (auto _ : state) {
        int hits = 0;
        for (size_t i = 0; i < origins.size(); ++i) hits += world.rayCast(origins[i], directions[i], 60.f).has_value();
        benchmark::DoNotOptimize(hits);
    }
}

}  // namespace
}  // namespace toval

int main(int argc, char** argv) {
    using namespace toval;
    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
    };
    timed(benchmark::RegisterBenchmark("busyRange/layer", stepRange<BusyRange<LayerWorld>>));
    timed(benchmark::RegisterBenchmark("busyRange/bullet", stepRange<BusyRange<RawWorld>>));
    timed(benchmark::RegisterBenchmark("liftAndRail/layer", stepRange<LiftAndRail<LayerWorld>>));
    timed(benchmark::RegisterBenchmark("liftAndRail/bullet", stepRange<LiftAndRail<RawWorld>>));
    timed(benchmark::RegisterBenchmark("castThousandRays", castThousandRays));
    return runWithRatios(argc, argv,
                         {{"busyRange", "busyRange/layer", "busyRange/bullet"},
                          {"liftAndRail", "liftAndRail/layer", "liftAndRail/bullet"}});
}
