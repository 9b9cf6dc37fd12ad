#include "platform/physics/physics_world.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/collision_shapes.h"
#include "platform/physics/ray_caster.h"
#include "platform/physics/slot_map.h"
#include "platform/physics/touch_set.h"

namespace toval {
namespace {

constexpr float kLeastMass = 1e-7f;
constexpr float kMostRayLength = 1e4f;
constexpr float kLeastSweepLength2 = 1e-12f;
// A pair that touches keeps touching while its shapes stay this close (m): a body sliding or rolling over
// seams and a body settling hop by less than that, and must not begin again each time.
constexpr float kKeepTouchingDistance = 0.01f;
// How far past its tip (m) a continuous body looks for what it meets this step.
constexpr float kTipReach = 0.02f;
// Bullet lets touching shapes overlap by this much (m) before it pushes them apart, so that a resting body
// stays touching instead of being pushed a hair above what it rests on.
constexpr float kRestingOverlap = 0.001f;
constexpr int kNoBody = -1;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           glm::length(q) > 1e-6f;
}

btVector3 freeAxes(const glm::bvec3& frozen) {
    return {frozen.x ? 0.f : 1.f, frozen.y ? 0.f : 1.f, frozen.z ? 0.f : 1.f};
}

// A dynamic body with no solid collider still needs to turn: it gets the inertia of a 0.5 m ball.
btVector3 inertiaWithoutShape(float mass) {
    return btVector3(1.f, 1.f, 1.f) * (0.4f * mass * 0.25f);
}

struct ColliderRecord {
    ColliderDef def;  // as last set: the pose is the offset in the body's space, or the world pose if static
    BodyId body;
    BuiltShape built;
    // The collider's own object, for static colliders and triggers of bodies; solid colliders of a body are
    // children of the body's compound shape instead.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
};

struct BodyRecord {
    BodyType type;
    float mass;
    float linearDrag;
    float angularDrag;
    bool useGravity;
    bool continuous;
    glm::vec3 tip;
    glm::bvec3 freezePosition;
    glm::bvec3 freezeRotation;
    uint64_t userData;
    std::unique_ptr<btCompoundShape> compound{};  // the solid colliders
    std::unique_ptr<btRigidBody> rigid{};
    std::vector<ColliderId> colliders{};  // in attach order
    btVector3 tipAtStepStart{0.f, 0.f, 0.f};
    std::optional<btTransform> kinematicTarget{};  // where setBodyPose asked a kinematic body to go
};

// The Bullet objects of a removed body, kept for the next body made: its compound has no children left.
struct SpareBody {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderId> colliders;
};

// A contact point between two colliders, as Bullet gives it: `normalOnSecond` points out of the second
// collider towards the first.
struct TouchPoint {
    btVector3 onFirst;
    btVector3 onSecond;
    btVector3 normalOnSecond;
    float distance;
};

// A ray as the world casts it.
struct Segment {
    btVector3 from;
    btVector3 to;
    float length;
};

// Finds whether two given colliders come within the query's distance of each other.
class NearQuery : public btCollisionWorld::ContactResultCallback {
public:
    NearQuery(int slotA, int slotB, float distance) : slotA_(slotA), slotB_(slotB) {
        m_closestDistanceThreshold = distance;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        const int slot0 = colliderSlotOf(wrap0);
        const int slot1 = colliderSlotOf(wrap1);
        if (((slot0 == slotA_ && slot1 == slotB_) || (slot0 == slotB_ && slot1 == slotA_)) &&
            point.getDistance() <= m_closestDistanceThreshold)
            near_ = true;
        return 0.f;
    }

    bool near() const { return near_; }

private:
    int slotA_;
    int slotB_;
    bool near_ = false;
};

// Bullet's world, refreshing before each step only the bounds the world has not just refreshed itself.
// Kinematic bodies and the triggers of bodies move only when the world moves them, and each such move
// refreshes their bounds there and then and stamps them; Bullet would find the same bounds again.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void refreshBounds(btCollisionObject& object) {
        updateSingleAabb(&object);
        object.setUserIndex2(stamp_);
    }
    static void forgetBounds(btCollisionObject& object) { object.setUserIndex2(kNoStamp); }
    // Marks the end of a step: bounds stamped before it are no longer known to be fresh.
    void startStamp() { stamp_ = stamp_ == INT_MAX ? 0 : stamp_ + 1; }

    // startMoves gives kinematic bodies their velocities for the step, Bullet's way for those that stay put.
    void saveKinematicState(btScalar) override {}

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject& object = *m_collisionObjects[i];
            if (!object.isActive()) continue;
            if (object.isStaticOrKinematicObject() && object.getUserIndex2() == stamp_) continue;
            updateSingleAabb(&object);
        }
    }

private:
    static constexpr int kNoStamp = -1;
    int stamp_ = 0;
};

// Bullet's pools are sized for thousands of touching pairs and filled in at once, every page of them touched
// at start; a level has up to 33 pairs at a time (the gallery 70), and the pools fall back to the heap if
// ever full.
constexpr int kPooledPairs = 96;

btDefaultCollisionConstructionInfo pooling() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{pooling()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter pairFilter;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};

    SlotMap<BodyRecord, BodyId> bodies;
    SlotMap<ColliderRecord, ColliderId> colliders;
    std::vector<SpareBody> spareBodies;  // last kept first, so that runs repeat
    glm::vec3 gravity{0.f, -9.81f, 0.f};

    std::vector<ContactBegan> contactsBegan;
    std::vector<TriggerEntered> triggersEntered;
    std::vector<TriggerLeft> triggersLeft;
    TouchEntries touchEntries;
    TouchSet touching{touchEntries};
    TouchSet touchingBefore{touchEntries};
    std::vector<int> contactOfTouch;                       // per place in `touching`: its event in contactsBegan, or -1
    std::vector<std::vector<PhysicsContact>> sparePoints;  // the emptied points of the last step's contacts

    Impl();
    ~Impl();

    static void beforeTick(btDynamicsWorld* world, btScalar dt);
    static void afterTick(btDynamicsWorld* world, btScalar dt);
    void startMoves(float dt);
    void finishKinematicMoves();
    static void wake(BodyRecord& body);
    void refreshMovedBounds();
    void sweep(BodyId id, BodyRecord& body);
    void collectManifoldTouches();
    void keepNearTouches();
    void endTouches();
    bool bothBoxes(ColliderId a, ColliderId b) const;
    btCollisionObject* objectOf(ColliderRecord& collider);
    std::optional<RayHit> rayHitOf(const RayCaster::Hit& hit, const Segment& segment) const;
    void touch(ColliderId first, ColliderId second, const TouchPoint* point);
    int beginEvent(ColliderId first, ColliderId second);

    Owner ownerOf(const BodyRecord* body) const;
    btTransform worldTransformOf(const ColliderRecord& collider) const;
    ColliderId tipColliderOf(const BodyRecord& body, const btVector3& tip) const;

    void ensureShape(ColliderId id, ColliderRecord& collider);
    void attach(ColliderId id, ColliderRecord& collider);
    void detach(ColliderRecord& collider);
    template <class Change>
    void changeCollider(ColliderId id, Change&& change);
    void place(ColliderRecord& collider);

    void makeBulletBody(BodyRecord& record, const btRigidBody::btRigidBodyConstructionInfo& info);
    void keepBulletBody(BodyRecord& record);
    void addToWorld(BodyRecord& body);
    void refreshBodyShape(BodyRecord& body);
    void applyMass(BodyRecord& body);
    void applyGravity(BodyRecord& body);
    void applyFactors(BodyRecord& body);
    void moveBodyTriggers(BodyRecord& body);
};

// Building

PhysicsWorld::Impl::Impl() {
    contactsBegan.reserve(kPooledPairs);
    triggersEntered.reserve(kPooledPairs);
    triggersLeft.reserve(kPooledPairs);
    contactOfTouch.reserve(kPooledPairs);
    sparePoints.reserve(kPooledPairs);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    world.getSolverInfo().m_linearSlop = kRestingOverlap;
    world.setGravity(toBt(gravity));
    // Static objects are put to sleep, so that only what moves has its bounds refreshed by a step.
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&Impl::beforeTick, this, true);
    world.setInternalTickCallback(&Impl::afterTick, this, false);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world reads its objects as it goes; they go first.
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    while (objects.size() > 0) world.removeCollisionObject(objects[objects.size() - 1]);
}

Owner PhysicsWorld::Impl::ownerOf(const BodyRecord* body) const {
    if (!body) return Owner::None;
    return body->type == BodyType::Kinematic ? Owner::Kinematic : Owner::Dynamic;
}

btTransform PhysicsWorld::Impl::worldTransformOf(const ColliderRecord& collider) const {
    const btTransform local = toBt(collider.def.position, collider.def.rotation);
    const BodyRecord* body = bodies.find(collider.body);
    return body ? body->rigid->getWorldTransform() * local : local;
}

void PhysicsWorld::Impl::ensureShape(ColliderId id, ColliderRecord& collider) {
    const auto* mesh = std::get_if<MeshShape>(&collider.def.shape);
    const BodyRecord* body = bodies.find(collider.body);
    const bool convex = !mesh || mesh->convex || ownerOf(body) == Owner::Dynamic;
    if (collider.built.shape && collider.built.scale == collider.def.scale && collider.built.convex == convex) return;
    collider.built.shape.reset();
    collider.built = buildShape(collider.def.shape, collider.def.scale, convex, static_cast<int>(id.index));
}

void PhysicsWorld::Impl::attach(ColliderId id, ColliderRecord& collider) {
    if (!collider.def.enabled || collider.inWorld) return;
    ensureShape(id, collider);
    BodyRecord* body = bodies.find(collider.body);
    if (body) wake(*body);
    if (body && !collider.def.isTrigger) {
        body->compound->addChildShape(toBt(collider.def.position, collider.def.rotation), collider.built.shape.get());
        collider.inWorld = true;
        refreshBodyShape(*body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.built.shape.get());
    object->setUserIndex(body ? static_cast<int>(collider.body.index) : kNoBody);
    object->setWorldTransform(worldTransformOf(collider));
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.def.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const CollisionCategory category = collisionCategory(ownerOf(body), collider.def.isTrigger);
    world.addCollisionObject(object.get(), category, collisionMask(category));
    collider.object = std::move(object);
    collider.inWorld = true;
}

void PhysicsWorld::Impl::detach(ColliderRecord& collider) {
    if (!collider.inWorld) return;
    collider.inWorld = false;
    if (collider.object) {
        world.removeCollisionObject(collider.object.get());
        collider.object.reset();
        return;
    }
    BodyRecord& body = *bodies.find(collider.body);
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        if (body.compound->getChildShape(i) == collider.built.shape.get()) {
            body.compound->removeChildShapeByIndex(i);
            break;
        }
    }
    refreshBodyShape(body);
}

template <class Change>
void PhysicsWorld::Impl::changeCollider(ColliderId id, Change&& change) {
    ColliderRecord* collider = colliders.find(id);
    if (!collider) return;
    detach(*collider);
    change(*collider);
    ensureShape(id, *collider);
    attach(id, *collider);
}

void PhysicsWorld::Impl::place(ColliderRecord& collider) {
    if (!collider.inWorld) return;
    if (collider.object) {
        collider.object->setWorldTransform(worldTransformOf(collider));
        world.refreshBounds(*collider.object);
        return;
    }
    BodyRecord& body = *bodies.find(collider.body);
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i)
        if (body.compound->getChildShape(i) == collider.built.shape.get())
            body.compound->updateChildTransform(i, toBt(collider.def.position, collider.def.rotation));
    refreshBodyShape(body);
}

// A kept body is built again in its own memory, so that it starts exactly as a new one would; its empty
// compound and its list of colliders keep their storage.
void PhysicsWorld::Impl::makeBulletBody(BodyRecord& record, const btRigidBody::btRigidBodyConstructionInfo& info) {
    btRigidBody::btRigidBodyConstructionInfo withShape = info;
    if (spareBodies.empty()) {
        record.compound = std::make_unique<btCompoundShape>(false);
        withShape.m_collisionShape = record.compound.get();
        record.rigid = std::make_unique<btRigidBody>(withShape);
        return;
    }
    SpareBody& spare = spareBodies.back();
    record.compound = std::move(spare.compound);
    record.colliders = std::move(spare.colliders);
    record.rigid = std::move(spare.rigid);
    spareBodies.pop_back();
    withShape.m_collisionShape = record.compound.get();
    btRigidBody* rigid = record.rigid.get();
    rigid->~btRigidBody();
    new (rigid) btRigidBody(withShape);
}

// The body is out of Bullet's world and its colliders are detached.
void PhysicsWorld::Impl::keepBulletBody(BodyRecord& record) {
    record.colliders.clear();
    spareBodies.push_back({std::move(record.compound), std::move(record.rigid), std::move(record.colliders)});
}

void PhysicsWorld::Impl::addToWorld(BodyRecord& body) {
    const CollisionCategory category = collisionCategory(ownerOf(&body), false);
    SteppedWorld::forgetBounds(*body.rigid);
    world.addRigidBody(body.rigid.get(), category, collisionMask(category));
    body.rigid->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::refreshBodyShape(BodyRecord& body) {
    body.compound->recalculateLocalAabb();
    applyMass(body);
    if (btBroadphaseProxy* proxy = body.rigid->getBroadphaseHandle()) {
        world.updateSingleAabb(body.rigid.get());
        // Pairs made with the old shape are dropped; the next step finds the touching ones again.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
}

void PhysicsWorld::Impl::applyMass(BodyRecord& body) {
    btRigidBody& rigid = *body.rigid;
    if (body.type == BodyType::Kinematic) {
        rigid.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    } else {
        btVector3 inertia = inertiaWithoutShape(body.mass);
        if (body.compound->getNumChildShapes() > 0) body.compound->calculateLocalInertia(body.mass, inertia);
        rigid.setMassProps(body.mass, inertia);
    }
    rigid.updateInertiaTensor();
    // setMassProps marks a massless body static; a kinematic body must stay kinematic to be moved.
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    applyGravity(body);
}

void PhysicsWorld::Impl::applyGravity(BodyRecord& body) {
    const bool pulled = body.useGravity && body.type == BodyType::Dynamic;
    body.rigid->setGravity(pulled ? toBt(gravity) : btVector3(0.f, 0.f, 0.f));
}

void PhysicsWorld::Impl::applyFactors(BodyRecord& body) {
    const btVector3 linear = freeAxes(body.freezePosition);
    const btVector3 angular = freeAxes(body.freezeRotation);
    body.rigid->setLinearFactor(linear);
    body.rigid->setAngularFactor(angular);
    body.rigid->setLinearVelocity(body.rigid->getLinearVelocity() * linear);
    body.rigid->setAngularVelocity(body.rigid->getAngularVelocity() * angular);
}

void PhysicsWorld::Impl::moveBodyTriggers(BodyRecord& body) {
    for (ColliderId id : body.colliders) {
        ColliderRecord& collider = *colliders.find(id);
        if (collider.object) place(collider);
    }
}

// Stepping

void PhysicsWorld::Impl::beforeTick(btDynamicsWorld* world, btScalar dt) {
    static_cast<Impl*>(world->getWorldUserInfo())->startMoves(dt);
}

void PhysicsWorld::Impl::afterTick(btDynamicsWorld* world, btScalar) {
    Impl& self = *static_cast<Impl*>(world->getWorldUserInfo());
    self.touchingBefore.swap(self.touching);
    self.touching.clear();
    self.contactOfTouch.clear();
    self.world.startStamp();
    self.finishKinematicMoves();
    self.bodies.forEach([&](BodyId, BodyRecord& body) {
        if (body.rigid->isActive()) self.moveBodyTriggers(body);
    });
    self.refreshMovedBounds();
    self.bodies.forEach([&](BodyId id, BodyRecord& body) {
        if (body.continuous && body.type == BodyType::Dynamic) self.sweep(id, body);
    });
    self.collectManifoldTouches();
    self.keepNearTouches();
    self.endTouches();
}

// Kinematic bodies move during the step, with the velocity that takes them to their target: moved there
// before the step, they would push what rests on them out of the overlap and give it that velocity too, so
// that it flies off and lands again.
void PhysicsWorld::Impl::startMoves(float dt) {
    bodies.forEach([&](BodyId, BodyRecord& body) {
        btRigidBody& rigid = *body.rigid;
        if (body.type == BodyType::Kinematic) {
            if (!body.kinematicTarget) {
                if (rigid.isActive()) rigid.saveKinematicState(dt);
                return;
            }
            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(rigid.getWorldTransform(), *body.kinematicTarget, dt, linear, angular);
            rigid.setLinearVelocity(linear);
            rigid.setAngularVelocity(angular);
            rigid.setInterpolationLinearVelocity(linear);
            rigid.setInterpolationAngularVelocity(angular);
            return;
        }
        rigid.setLinearVelocity(rigid.getLinearVelocity() * std::max(0.f, 1.f - body.linearDrag * dt));
        rigid.setAngularVelocity(rigid.getAngularVelocity() * std::max(0.f, 1.f - body.angularDrag * dt));
        if (body.continuous) body.tipAtStepStart = rigid.getWorldTransform() * toBt(body.tip);
    });
}

// A kinematic body that touches nothing (an arrow stuck in a target, its collider off) and was not moved for a
// whole step sleeps: the steps leave it alone until it is moved or given a collider again, so that stuck arrows
// cost nothing while they stay. Bodies that touch things never sleep, and the solver meets them as before.
void PhysicsWorld::Impl::wake(BodyRecord& body) {
    if (body.rigid->getActivationState() == ISLAND_SLEEPING) body.rigid->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::finishKinematicMoves() {
    bodies.forEach([&](BodyId, BodyRecord& body) {
        if (!body.kinematicTarget) {
            const bool touchesNothing = std::none_of(body.colliders.begin(), body.colliders.end(),
                                                     [&](ColliderId id) { return colliders.find(id)->inWorld; });
            if (body.type == BodyType::Kinematic && touchesNothing) body.rigid->forceActivationState(ISLAND_SLEEPING);
            return;
        }
        body.rigid->setWorldTransform(*body.kinematicTarget);
        body.rigid->setInterpolationWorldTransform(*body.kinematicTarget);
        body.kinematicTarget.reset();
    });
}

// Bounds as they are after the step, for the sweeps now and the ray casts until the next step, in Bullet's
// own order. The triggers of bodies were placed with their bodies already. Bullet keeps each object in a
// loose box and its bounds of a dynamic body, taken before the step, span where the body was headed:
// refreshing a body still inside its box changes nothing Bullet finds, so only those the solver took out
// are refreshed.
void PhysicsWorld::Impl::refreshMovedBounds() {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (!object.isActive() || object.getInternalType() != btCollisionObject::CO_RIGID_BODY) continue;
        if (object.isKinematicObject()) {
            world.refreshBounds(object);
            continue;
        }
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        if (!(object.getInterpolationWorldTransform() == object.getWorldTransform())) {
            btVector3 sweptMin, sweptMax;
            object.getCollisionShape()->getAabb(object.getInterpolationWorldTransform(), sweptMin, sweptMax);
            min.setMin(sweptMin);
            max.setMax(sweptMax);
        }
        const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
        const btDbvtVolume bounds = btDbvtVolume::FromMM(min - threshold, max + threshold);
        if (proxy->stage == btDbvtBroadphase::STAGECOUNT || !proxy->leaf->volume.Contain(bounds))
            world.updateSingleAabb(&object);
    }
}

ColliderId PhysicsWorld::Impl::tipColliderOf(const BodyRecord& body, const btVector3& tip) const {
    ColliderId nearest;
    float nearestDistance = SIMD_INFINITY;
    for (ColliderId id : body.colliders) {
        const ColliderRecord& collider = *colliders.find(id);
        if (!collider.inWorld || collider.def.isTrigger) continue;
        btVector3 min, max;
        collider.built.shape->getAabb(worldTransformOf(collider), min, max);
        const float distance = distanceToBox(tip, min, max);
        if (distance < nearestDistance) {
            nearest = id;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Bullet's own continuous collision stops a body's centre, not its tip, and leaves compound shapes out, so
// the path of the tip is cast as a ray instead. The ray reaches kTipReach past the tip: a step that ends just
// short of a surface would otherwise leave the solver to stop the body in the gap on the next step, where the
// tip's path never reaches the surface and the body's edge never quite touches it.
void PhysicsWorld::Impl::sweep(BodyId id, BodyRecord& body) {
    btTransform& transform = body.rigid->getWorldTransform();
    const btVector3 from = body.tipAtStepStart;
    const btVector3 to = transform * toBt(body.tip);
    if (from.distance2(to) < kLeastSweepLength2) return;
    const ColliderId tipCollider = tipColliderOf(body, to);
    if (tipCollider.isNull()) return;

    const btScalar length = from.distance(to);
    const btVector3 reach = to + (to - from) * (kTipReach / length);
    const btScalar stepEnd = length / (length + kTipReach);  // where `to` lies along the ray
    RayCaster ray(from, reach, static_cast<int>(id.index), true);
    ray.cast(broadphase);
    for (const RayCaster::Hit& hit : ray.crossedTriggers())
        if (hit.fraction <= stepEnd) touch(tipCollider, colliders.idAt(hit.colliderSlot), nullptr);
    if (!ray.nearest()) return;

    const RayCaster::Hit& hit = *ray.nearest();
    const btVector3 point = from.lerp(reach, hit.fraction);
    transform.setOrigin(transform.getOrigin() + (point - to));
    body.rigid->setInterpolationWorldTransform(transform);
    const btVector3 velocity = body.rigid->getLinearVelocity();
    const btScalar into = velocity.dot(hit.normal);
    if (into < 0.f) body.rigid->setLinearVelocity(velocity - hit.normal * into);
    world.updateSingleAabb(body.rigid.get());
    moveBodyTriggers(body);
    const TouchPoint touchPoint{point, point, hit.normal, 0.f};
    touch(tipCollider, colliders.idAt(hit.colliderSlot), &touchPoint);
}

// A pair touches when one of its points has a distance of at most 0; Bullet also keeps points that are
// merely near. A pair that touched in the step before keeps touching on a point of its own that is still
// within kKeepTouchingDistance where the bodies are now: the two ends of such a point lie on the two shapes,
// so the shapes are at least that close and need no measuring.
void PhysicsWorld::Impl::collectManifoldTouches() {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            const bool touches = point.getDistance() <= 0.f;
            if (!touches && (object0.getWorldTransform() * point.m_localPointA)
                                    .distance2(object1.getWorldTransform() * point.m_localPointB) >
                                kKeepTouchingDistance * kKeepTouchingDistance)
                continue;
            const ColliderId first =
                colliders.idAt(colliderSlotAt(object0, point.m_partId0, point.m_index0, point.m_localPointA));
            const ColliderId second =
                colliders.idAt(colliderSlotAt(object1, point.m_partId1, point.m_index1, point.m_localPointB));
            if (first.isNull() || second.isNull()) continue;
            if (!touches) {
                if (touchingBefore.contains(first, second) && !bothBoxes(first, second)) touch(first, second, nullptr);
                continue;
            }
            const TouchPoint touchPoint{point.getPositionWorldOnA(), point.getPositionWorldOnB(),
                                        point.m_normalWorldOnB, point.getDistance()};
            touch(first, second, &touchPoint);
        }
    }
}

// A pair that touched in the step before keeps touching while its shapes are within kKeepTouchingDistance.
// When its own points did not show it (Bullet drops those of a compound's part as soon as the part's bounds
// leave the other shape's), the pair is measured.
void PhysicsWorld::Impl::keepNearTouches() {
    touchingBefore.forEach([&](ColliderId a, ColliderId b) {
        if (touching.contains(a, b)) return;
        ColliderRecord* colliderA = colliders.find(a);
        ColliderRecord* colliderB = colliders.find(b);
        if (!colliderA || !colliderB || !colliderA->inWorld || !colliderB->inWorld) return;
        btCollisionObject* objectA = objectOf(*colliderA);
        btCollisionObject* objectB = objectOf(*colliderB);
        // A body made kinematic, say, no longer meets a static collider at all.
        if (!pairFilter.needBroadphaseCollision(objectA->getBroadphaseHandle(), objectB->getBroadphaseHandle())) return;
        NearQuery query(static_cast<int>(a.index), static_cast<int>(b.index), kKeepTouchingDistance);
        world.contactPairTest(objectA, objectB, query);
        if (query.near()) touch(a, b, nullptr);
    });
}

void PhysicsWorld::Impl::endTouches() {
    touchingBefore.forEach([&](ColliderId a, ColliderId b) {
        if (touching.contains(a, b)) return;
        const ColliderRecord* colliderA = colliders.find(a);
        const ColliderRecord* colliderB = colliders.find(b);
        if (!colliderA || !colliderB || !colliderA->inWorld || !colliderB->inWorld) return;
        if (colliderA->def.isTrigger)
            triggersLeft.push_back({a, b});
        else if (colliderB->def.isTrigger)
            triggersLeft.push_back({b, a});
    });
}

// Bullet measures two boxes apart only while they overlap: such a pair is measured as it always was.
bool PhysicsWorld::Impl::bothBoxes(ColliderId a, ColliderId b) const {
    return colliders.find(a)->built.shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
           colliders.find(b)->built.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

btCollisionObject* PhysicsWorld::Impl::objectOf(ColliderRecord& collider) {
    return collider.object ? collider.object.get() : bodies.find(collider.body)->rigid.get();
}

std::optional<RayHit> PhysicsWorld::Impl::rayHitOf(const RayCaster::Hit& hit, const Segment& segment) const {
    const ColliderId id = colliders.idAt(hit.colliderSlot);
    const ColliderRecord* collider = colliders.find(id);
    if (!collider) return std::nullopt;
    return RayHit{id, collider->body, toGlm(segment.from.lerp(segment.to, hit.fraction)), toGlm(hit.normal),
                  hit.fraction * segment.length};
}

void PhysicsWorld::Impl::touch(ColliderId first, ColliderId second, const TouchPoint* point) {
    const auto [place, added] = touching.add(first, second);
    if (added) contactOfTouch.push_back(touchingBefore.contains(first, second) ? -1 : beginEvent(first, second));
    const int event = contactOfTouch[place];
    if (event < 0 || !point) return;
    ContactBegan& contact = contactsBegan[event];
    if (contact.colliderA == first)
        contact.points.push_back({toGlm(point->onSecond), toGlm(point->normalOnSecond), point->distance});
    else
        contact.points.push_back({toGlm(point->onFirst), -toGlm(point->normalOnSecond), point->distance});
}

// Opens the event of a pair that began to touch; returns its place in contactsBegan, or -1 for a trigger.
int PhysicsWorld::Impl::beginEvent(ColliderId first, ColliderId second) {
    const ColliderRecord& a = *colliders.find(first);
    const ColliderRecord& b = *colliders.find(second);
    if (a.def.isTrigger) {
        triggersEntered.push_back({first, second, a.body, b.body});
        return -1;
    }
    if (b.def.isTrigger) {
        triggersEntered.push_back({second, first, b.body, a.body});
        return -1;
    }
    const bool swap = ownerOf(bodies.find(b.body)) > ownerOf(bodies.find(a.body));
    ContactBegan contact;
    if (!sparePoints.empty()) {
        contact.points = std::move(sparePoints.back());
        sparePoints.pop_back();
    }
    contact.colliderA = swap ? second : first;
    contact.colliderB = swap ? first : second;
    contact.bodyA = swap ? b.body : a.body;
    contact.bodyB = swap ? a.body : b.body;
    contactsBegan.push_back(std::move(contact));
    return static_cast<int>(contactsBegan.size()) - 1;
}

// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!finite(gravity)) return;
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    impl_->bodies.forEach([&](BodyId, BodyRecord& body) { impl_->applyGravity(body); });
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    for (ContactBegan& contact : impl_->contactsBegan) {
        contact.points.clear();
        impl_->sparePoints.push_back(std::move(contact.points));
    }
    impl_->contactsBegan.clear();
    impl_->triggersEntered.clear();
    impl_->triggersLeft.clear();
    impl_->world.stepSimulation(dt, 1, dt);
}

const std::vector<ContactBegan>& PhysicsWorld::contactsBegan() const {
    return impl_->contactsBegan;
}
const std::vector<TriggerEntered>& PhysicsWorld::triggersEntered() const {
    return impl_->triggersEntered;
}
const std::vector<TriggerLeft>& PhysicsWorld::triggersLeft() const {
    return impl_->triggersLeft;
}

// Bodies

void PhysicsWorld::reserve(size_t bodies, size_t colliders) {
    impl_->bodies.reserve(bodies);
    impl_->spareBodies.reserve(bodies);
    impl_->colliders.reserve(colliders);
}

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    if (!checkBodyDef(def).empty()) return {};
    BodyRecord record{.type = def.type,
                      .mass = def.mass,
                      .linearDrag = def.linearDrag,
                      .angularDrag = def.angularDrag,
                      .useGravity = def.useGravity,
                      .continuous = def.continuous,
                      .tip = def.tip,
                      .freezePosition = def.freezePosition,
                      .freezeRotation = def.freezeRotation,
                      .userData = def.userData};
    btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, nullptr);
    info.m_startWorldTransform = toBt(def.position, glm::normalize(def.rotation));
    // Drag is applied the way the game expects it (startMoves), not Bullet's way.
    info.m_linearDamping = 0.f;
    info.m_angularDamping = 0.f;
    impl_->makeBulletBody(record, info);
    record.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);

    const BodyId id = impl_->bodies.add(std::move(record));
    BodyRecord& body = *impl_->bodies.find(id);
    body.rigid->setUserIndex(static_cast<int>(id.index));
    impl_->applyMass(body);
    impl_->applyFactors(body);
    impl_->addToWorld(body);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    Impl& w = *impl_;
    BodyRecord* body = w.bodies.find(id);
    if (!body) return;
    for (ColliderId colliderId : body->colliders) {
        ColliderRecord& collider = *w.colliders.find(colliderId);
        const Pose pose = toPose(w.worldTransformOf(collider));
        w.detach(collider);
        collider.body = {};
        collider.def.position = pose.position;
        collider.def.rotation = pose.rotation;
    }
    w.world.removeRigidBody(body->rigid.get());
    for (ColliderId colliderId : body->colliders) w.attach(colliderId, *w.colliders.find(colliderId));
    w.keepBulletBody(*body);
    w.bodies.remove(id);
}

bool PhysicsWorld::isValid(BodyId id) const {
    return impl_->bodies.find(id) != nullptr;
}

std::vector<ColliderId> PhysicsWorld::bodyColliders(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body ? body->colliders : std::vector<ColliderId>{};
}

uint64_t PhysicsWorld::bodyUserData(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body ? body->userData : 0;
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body ? toPose(body->rigid->getWorldTransform()) : Pose{};
}

void PhysicsWorld::setBodyPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || !finite(position) || !finite(rotation)) return;
    const btTransform transform = toBt(position, glm::normalize(rotation));
    if (body->type == BodyType::Kinematic) {
        body->kinematicTarget = transform;
        Impl::wake(*body);
        return;
    }
    body->rigid->setCenterOfMassTransform(transform);
    impl_->world.updateSingleAabb(body->rigid.get());
    impl_->moveBodyTriggers(*body);
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Impl& w = *impl_;
    BodyRecord* body = w.bodies.find(id);
    if (!body || (body->type == BodyType::Kinematic) == kinematic) return;
    btRigidBody& rigid = *body->rigid;
    body->kinematicTarget.reset();
    w.world.removeRigidBody(&rigid);
    for (ColliderId colliderId : body->colliders) w.detach(*w.colliders.find(colliderId));
    body->type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    rigid.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    rigid.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    rigid.clearForces();
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.setInterpolationLinearVelocity(btVector3(0.f, 0.f, 0.f));
    rigid.setInterpolationAngularVelocity(btVector3(0.f, 0.f, 0.f));
    for (ColliderId colliderId : body->colliders) w.attach(colliderId, *w.colliders.find(colliderId));
    w.applyMass(*body);
    w.addToWorld(*body);
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body && body->type == BodyType::Kinematic;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body ? toGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.f);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& velocity) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || body->type != BodyType::Dynamic || !finite(velocity)) return;
    body->rigid->setLinearVelocity(toBt(velocity) * body->rigid->getLinearFactor());
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body ? toGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& angularVelocity) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || body->type != BodyType::Dynamic || !finite(angularVelocity)) return;
    body->rigid->setAngularVelocity(toBt(angularVelocity) * body->rigid->getAngularFactor());
}

void PhysicsWorld::push(BodyId id, const glm::vec3& force) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || body->type != BodyType::Dynamic || !finite(force)) return;
    body->rigid->applyCentralForce(toBt(force));
}

void PhysicsWorld::addImpulse(BodyId id, const glm::vec3& impulse) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || body->type != BodyType::Dynamic || !finite(impulse)) return;
    body->rigid->applyCentralImpulse(toBt(impulse));
}

void PhysicsWorld::pushVelocity(BodyId id, const glm::vec3& velocityPush) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || body->type != BodyType::Dynamic || !finite(velocityPush)) return;
    btRigidBody& rigid = *body->rigid;
    rigid.setLinearVelocity(rigid.getLinearVelocity() + toBt(velocityPush) * rigid.getLinearFactor());
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* body = impl_->bodies.find(id);
    return body ? body->mass : 0.f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || !std::isfinite(mass)) return;
    body->mass = std::max(mass, kLeastMass);
    impl_->applyMass(*body);
}

void PhysicsWorld::setDrag(BodyId id, float linearDrag, float angularDrag) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || !std::isfinite(linearDrag) || !std::isfinite(angularDrag)) return;
    body->linearDrag = std::max(linearDrag, 0.f);
    body->angularDrag = std::max(angularDrag, 0.f);
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body) return;
    body->useGravity = useGravity;
    impl_->applyGravity(*body);
}

void PhysicsWorld::setFreezePosition(BodyId id, const glm::bvec3& frozenAxes) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body) return;
    body->freezePosition = frozenAxes;
    impl_->applyFactors(*body);
}

void PhysicsWorld::setFreezeRotation(BodyId id, const glm::bvec3& frozenAxes) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body) return;
    body->freezeRotation = frozenAxes;
    impl_->applyFactors(*body);
}

void PhysicsWorld::setContinuous(BodyId id, bool continuous, const glm::vec3& tip) {
    BodyRecord* body = impl_->bodies.find(id);
    if (!body || !finite(tip)) return;
    body->continuous = continuous;
    body->tip = tip;
}

// Colliders

ColliderId PhysicsWorld::createCollider(const ColliderDef& def, BodyId bodyId) {
    Impl& w = *impl_;
    if (!checkColliderDef(def).empty()) return {};
    if (!bodyId.isNull() && !w.bodies.find(bodyId)) return {};
    ColliderRecord record;
    record.def = def;
    record.def.rotation = glm::normalize(def.rotation);
    record.body = bodyId;
    const ColliderId id = w.colliders.add(std::move(record));
    if (BodyRecord* body = w.bodies.find(bodyId)) body->colliders.push_back(id);
    ColliderRecord& collider = *w.colliders.find(id);
    w.ensureShape(id, collider);
    w.attach(id, collider);
    return id;
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    Impl& w = *impl_;
    ColliderRecord* collider = w.colliders.find(id);
    if (!collider) return;
    w.detach(*collider);
    if (BodyRecord* body = w.bodies.find(collider->body)) std::erase(body->colliders, id);
    w.colliders.remove(id);
}

bool PhysicsWorld::isValid(ColliderId id) const {
    return impl_->colliders.find(id) != nullptr;
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const ColliderRecord* collider = impl_->colliders.find(id);
    return collider ? collider->body : BodyId{};
}

uint64_t PhysicsWorld::colliderUserData(ColliderId id) const {
    const ColliderRecord* collider = impl_->colliders.find(id);
    return collider ? collider->def.userData : 0;
}

void PhysicsWorld::setColliderBody(ColliderId id, BodyId bodyId) {
    Impl& w = *impl_;
    const ColliderRecord* found = w.colliders.find(id);
    if (!found || found->body == bodyId || (!bodyId.isNull() && !w.bodies.find(bodyId))) return;
    const btTransform worldTransform = w.worldTransformOf(*found);
    w.changeCollider(id, [&](ColliderRecord& collider) {
        if (BodyRecord* old = w.bodies.find(collider.body)) std::erase(old->colliders, id);
        collider.body = bodyId;
        btTransform local = worldTransform;
        if (BodyRecord* body = w.bodies.find(bodyId)) {
            local = body->rigid->getWorldTransform().inverse() * worldTransform;
            body->colliders.push_back(id);
        }
        const Pose pose = toPose(local);
        collider.def.position = pose.position;
        collider.def.rotation = pose.rotation;
    });
}

void PhysicsWorld::setColliderPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation) {
    ColliderRecord* collider = impl_->colliders.find(id);
    if (!collider || !finite(position) || !finite(rotation)) return;
    collider->def.position = position;
    collider->def.rotation = glm::normalize(rotation);
    impl_->place(*collider);
}

Pose PhysicsWorld::colliderWorldPose(ColliderId id) const {
    const ColliderRecord* collider = impl_->colliders.find(id);
    return collider ? toPose(impl_->worldTransformOf(*collider)) : Pose{};
}

Aabb PhysicsWorld::colliderAabb(ColliderId id) const {
    const ColliderRecord* collider = impl_->colliders.find(id);
    if (!collider) return {};
    btVector3 min, max;
    collider->built.shape->getAabb(impl_->worldTransformOf(*collider), min, max);
    return {toGlm(min), toGlm(max)};
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    impl_->changeCollider(id, [&](ColliderRecord& collider) { collider.def.enabled = enabled; });
}

bool PhysicsWorld::isColliderEnabled(ColliderId id) const {
    const ColliderRecord* collider = impl_->colliders.find(id);
    return collider && collider->def.enabled;
}

void PhysicsWorld::setColliderTrigger(ColliderId id, bool isTrigger) {
    impl_->changeCollider(id, [&](ColliderRecord& collider) { collider.def.isTrigger = isTrigger; });
}

bool PhysicsWorld::isColliderTrigger(ColliderId id) const {
    const ColliderRecord* collider = impl_->colliders.find(id);
    return collider && collider->def.isTrigger;
}

void PhysicsWorld::setColliderConvex(ColliderId id, bool convex) {
    impl_->changeCollider(id, [&](ColliderRecord& collider) {
        if (auto* mesh = std::get_if<MeshShape>(&collider.def.shape)) mesh->convex = convex;
    });
}

void PhysicsWorld::setColliderScale(ColliderId id, const glm::vec3& scale) {
    // A moving object says its scale with every move, worked out afresh from its turned matrix: only a scale
    // changed by more than that arithmetic's rounding takes the collider out of the world and back.
    constexpr float kScaleRounding = 1e-5f;
    const ColliderRecord* collider = impl_->colliders.find(id);
    if (!finite(scale)) return;
    if (collider && glm::all(glm::lessThanEqual(glm::abs(collider->def.scale - scale),
                                                kScaleRounding * glm::max(glm::abs(scale), glm::vec3(1.0f)))))
        return;
    impl_->changeCollider(id, [&](ColliderRecord& collider) { collider.def.scale = scale; });
}

// Queries

namespace {

std::optional<Segment> segmentOf(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    const float length = std::min(maxDistance, kMostRayLength);
    const float directionLength = glm::length(direction);
    if (!(length > 0.f) || !finite(origin) || !finite(direction) || !(directionLength > 0.f)) return std::nullopt;
    const btVector3 from = toBt(origin);
    return Segment{from, from + toBt(direction / directionLength) * length, length};
}

}  // namespace

std::optional<RayHit> PhysicsWorld::rayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) const {
    const std::optional<Segment> segment = segmentOf(origin, direction, maxDistance);
    if (!segment) return std::nullopt;
    RayCaster ray(segment->from, segment->to, kNoBody, false);
    ray.cast(impl_->broadphase);
    if (!ray.nearest()) return std::nullopt;
    return impl_->rayHitOf(*ray.nearest(), *segment);
}

std::optional<RayHit> PhysicsWorld::rayCastCollider(ColliderId id, const glm::vec3& origin, const glm::vec3& direction,
                                                    float maxDistance) const {
    ColliderRecord* collider = impl_->colliders.find(id);
    const std::optional<Segment> segment = segmentOf(origin, direction, maxDistance);
    if (!collider || !collider->inWorld || !segment) return std::nullopt;
    const std::optional<RayCaster::Hit> hit =
        RayCaster::castShape(segment->from, segment->to, *collider->built.shape, impl_->worldTransformOf(*collider),
                             *impl_->objectOf(*collider));
    if (!hit) return std::nullopt;
    return impl_->rayHitOf(*hit, *segment);
}

}  // namespace toval
