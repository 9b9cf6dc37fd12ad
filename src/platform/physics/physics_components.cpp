#include "platform/physics/physics_components.h"

#include <nlohmann/json.hpp>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/object/script.h"
#include "platform/time/time.h"

namespace toval {

namespace {

// A body is kept in step with its object unless the object has moved by less than this since the last step.
constexpr float kPoseEpsilon = 1e-6f;

bool samePose(const Vec3& a, const Quat& qa, const Vec3& b, const Quat& qb) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(kPoseEpsilon))) && std::abs(glm::dot(qa, qb)) > 1.0f - 1e-7f;
}

std::string readAxes(glm::bvec3& out, const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_boolean() || !value[1].is_boolean() ||
        !value[2].is_boolean())
        return "expected three booleans for x, y and z";
    out = glm::bvec3(value[0].get<bool>(), value[1].get<bool>(), value[2].get<bool>());
    return {};
}

}  // namespace

PhysicsSystem* physicsOf(Engine& engine) {
    return engine.system<PhysicsSystem>();
}

// ---------------------------------------------------------------- RigidBody

RigidBody::RigidBody(const RigidBody& other) : Component(other), def_(other.def_) {}

void RigidBody::describe(ClassBuilder<RigidBody>& c) {
    c.mostInAScene(kMostRigidBodiesInAScene, "rigid bodies");
    c.extra({"mass", "drag", "angularDrag", "useGravity", "isKinematic", "continuous", "tip", "freezePosition",
             "freezeRotation"},
            [](RigidBody& body, const nlohmann::json& data, FieldReader&) -> std::string {
                BodyDef& def = body.def_;
                for (const char* key : {"mass", "drag", "angularDrag"}) {
                    if (!data.contains(key)) continue;
                    float value = 0.0f;
                    if (const std::string problem = FieldCodec<float>::readPlain(value, data[key]); !problem.empty())
                        return std::string("field \"") + key + "\": " + problem;
                    if (std::string(key) == "mass")
                        def.mass = value;
                    else if (std::string(key) == "drag")
                        def.linearDrag = value;
                    else
                        def.angularDrag = value;
                }
                for (const char* key : {"useGravity", "isKinematic", "continuous"}) {
                    if (!data.contains(key)) continue;
                    if (!data[key].is_boolean()) return std::string("field \"") + key + "\": expected true or false";
                    const bool value = data[key].get<bool>();
                    if (std::string(key) == "useGravity")
                        def.useGravity = value;
                    else if (std::string(key) == "isKinematic")
                        def.type = value ? BodyType::Kinematic : BodyType::Dynamic;
                    else
                        def.continuous = value;
                }
                if (data.contains("tip")) {
                    const std::string problem = VectorCodec<3>::readPlain(def.tip, data["tip"]);
                    if (!problem.empty()) return "field \"tip\": " + problem;
                }
                for (const char* key : {"freezePosition", "freezeRotation"}) {
                    if (!data.contains(key)) continue;
                    const std::string problem = readAxes(
                        std::string(key) == "freezePosition" ? def.freezePosition : def.freezeRotation, data[key]);
                    if (!problem.empty()) return std::string("field \"") + key + "\": " + problem;
                }
                const std::string problem = checkBodyDef(def);
                return problem.empty() ? problem : "rigid body: " + problem;
            });
}

void RigidBody::attach() {
    if (PhysicsSystem* physics = physicsOf(engine())) physics->addBody(*this);
}

void RigidBody::detach() {
    if (PhysicsSystem* physics = physicsOf(engine())) physics->removeBody(*this);
}

void RigidBody::activeChanged() {
    PhysicsSystem* physics = physicsOf(engine());
    if (!physics) return;
    // An inactive body leaves the world; it comes back where its object then stands, at rest.
    if (isLive() && id_.isNull())
        physics->addBody(*this);
    else if (!isLive() && !id_.isNull())
        physics->removeBody(*this);
}

Vec3 RigidBody::velocity() const {
    const PhysicsSystem* physics = physicsOf(engine());
    return physics ? const_cast<PhysicsSystem*>(physics)->world().velocity(id_) : Vec3(0.0f);
}

void RigidBody::setVelocity(const Vec3& velocity) {
    if (PhysicsSystem* physics = physicsOf(engine())) physics->world().setVelocity(id_, velocity);
}

void RigidBody::push(const Vec3& force, Push mode) {
    PhysicsSystem* physics = physicsOf(engine());
    if (!physics) return;
    PhysicsWorld& world = physics->world();
    switch (mode) {
        case Push::force:
            world.push(id_, force);
            break;
        case Push::impulse:
            world.addImpulse(id_, force);
            break;
        case Push::velocity:
            world.pushVelocity(id_, force);
            break;
    }
}

void RigidBody::setKinematic(bool kinematic) {
    def_.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (PhysicsSystem* physics = physicsOf(engine())) physics->world().setKinematic(id_, kinematic);
}

void RigidBody::setUseGravity(bool useGravity) {
    def_.useGravity = useGravity;
    if (PhysicsSystem* physics = physicsOf(engine())) physics->world().setUseGravity(id_, useGravity);
}

void RigidBody::setFreezePosition(glm::bvec3 axes) {
    def_.freezePosition = axes;
    if (PhysicsSystem* physics = physicsOf(engine())) physics->world().setFreezePosition(id_, axes);
}

// ---------------------------------------------------------------- colliders

void Collider::setTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    if (PhysicsSystem* physics = physicsOf(engine())) physics->world().setColliderTrigger(id_, isTrigger);
}

RigidBody* Collider::attachedBody() const {
    SceneObject* object = body_.get();
    return object ? object->get<RigidBody>() : nullptr;
}

std::optional<float> Collider::raycast(const Ray& ray, float maxDistance) const {
    PhysicsSystem* physics = physicsOf(engine());
    if (!physics) return std::nullopt;
    auto hit = physics->world().rayCastCollider(id_, ray.origin, ray.direction, maxDistance);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
}

bool Collider::pressedThisFrame(float reach) const {
    const Input& input = engine().scriptInput();
    if (!input.pointerDown() || !isLive() || engine().time().frameCount() < pressableFrom_) return false;
    const Camera* camera = Camera::findMain(engine());
    return camera && raycast(camera->rayThroughPixel(input.pointerPosition()), reach).has_value();
}

void Collider::attach() {
    notePressable();
    if (PhysicsSystem* physics = physicsOf(engine())) physics->addCollider(*this);
}

// A press belongs to what was there when the finger went down: a button that appears during the frame of a
// press (the select button a purchase reveals, in the buy button's place) cannot take that press too.
void Collider::notePressable() {
    const bool live = isLive();
    if (live && !wasLive_) pressableFrom_ = engine().time().frameCount() + 1;
    wasLive_ = live;
}

void Collider::detach() {
    if (PhysicsSystem* physics = physicsOf(engine())) physics->removeCollider(*this);
}

void Collider::activeChanged() {
    notePressable();
    if (PhysicsSystem* physics = physicsOf(engine())) physics->refreshEnabled(*this);
}

namespace {

std::string readShape(Collider::Shape& out, const nlohmann::json& value) {
    static const std::pair<const char*, Collider::Shape> kShapes[] = {{"box", Collider::Shape::box},
                                                                      {"sphere", Collider::Shape::sphere},
                                                                      {"capsule", Collider::Shape::capsule},
                                                                      {"mesh", Collider::Shape::mesh}};
    if (value.is_string())
        for (const auto& [name, shape] : kShapes)
            if (value.get<std::string>() == name) {
                out = shape;
                return {};
            }
    return "field \"shape\": expected \"box\", \"sphere\", \"capsule\" or \"mesh\"";
}

}  // namespace

Collider::Collider(const Collider& other)
    : Component(other),
      shape(other.shape),
      size(other.size),
      radius(other.radius),
      height(other.height),
      direction(other.direction),
      vertices(other.vertices),
      indices(other.indices),
      isTrigger_(other.isTrigger_),
      convex_(other.convex_),
      center_(other.center_) {}

void Collider::describe(ClassBuilder<Collider>& c) {
    c.mostInAScene(kMostCollidersInAScene, "colliders")
        .field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("direction", &Collider::direction)
        .field("vertices", &Collider::vertices)
        .field("indices", &Collider::indices)
        .field("convex", &Collider::convex_)
        .extra({"shape"},
               [](Collider& collider, const nlohmann::json& data, FieldReader&) {
                   return data.contains("shape") ? readShape(collider.shape, data.at("shape")) : std::string();
               })
        .check([](const Collider& collider) {
            if (collider.shape != Shape::mesh) return std::string();
            ColliderDef def;
            def.shape = collider.shapeDef();
            const std::string problem = checkColliderDef(def);
            return problem.empty() ? problem : "mesh: " + problem;
        });
}

ColliderShape Collider::shapeDef() const {
    switch (shape) {
        case Shape::sphere:
            return SphereShape{radius};
        case Shape::capsule: {
            const CapsuleAxis axis = direction == 0 ? CapsuleAxis::X : direction == 2 ? CapsuleAxis::Z : CapsuleAxis::Y;
            return CapsuleShape{radius, height, axis};
        }
        case Shape::mesh: {
            MeshShape mesh;
            mesh.vertices = vertices;
            mesh.indices.assign(indices.begin(), indices.end());
            mesh.convex = convex_;
            return mesh;
        }
        case Shape::box:
            break;
    }
    return BoxShape{size * 0.5f};
}

void Collider::setConvex(bool convex) {
    convex_ = convex;
    if (PhysicsSystem* physics = physicsOf(engine())) physics->world().setColliderConvex(id_, convex);
}

// ---------------------------------------------------------------- the system

RigidBody* PhysicsSystem::bodyAbove(const SceneObject& object) const {
    for (const SceneObject* at = &object; at; at = at->parent()) {
        RigidBody* body = at->get<RigidBody>();
        if (body && !body->id_.isNull()) return body;
    }
    return nullptr;
}

void PhysicsSystem::placeCollider(Collider& collider) {
    SceneObject& object = collider.sceneObject();
    RigidBody* body = bodyAbove(object);
    const Vec3 centre = object.toWorld(collider.center_);
    if (body) {
        const SceneObject& owner = body->sceneObject();
        const Quat ownerInverse = glm::inverse(owner.rotation());
        world_.setColliderBody(collider.id_, body->id_);
        world_.setColliderPose(collider.id_, ownerInverse * (centre - owner.position()),
                               ownerInverse * object.rotation());
        collider.body_ = ObjectRef(&body->sceneObject());
    } else {
        world_.setColliderBody(collider.id_, {});
        world_.setColliderPose(collider.id_, centre, object.rotation());
        collider.body_ = nullptr;
    }
    world_.setColliderScale(collider.id_, glm::abs(object.worldScale()));
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    world_.reserve(kMostRigidBodiesInAScene, kMostCollidersInAScene);
    bodies_.reserve(kMostRigidBodiesInAScene);
    colliders_.reserve(kMostCollidersInAScene);
    lastPoses_.reserve(kMostRigidBodiesInAScene + kMostCollidersInAScene);
}

void PhysicsSystem::addBody(RigidBody& body) {
    if (!body.id_.isNull() || !body.isLive()) return;
    SceneObject& object = body.sceneObject();
    BodyDef def = body.def_;
    def.position = object.position();
    def.rotation = object.rotation();
    def.userData = nextKey_++;
    body.id_ = world_.createBody(def);
    bodies_[def.userData] = &body;
    lastPoses_[def.userData] = {def.position, def.rotation};
    placeCollidersBelow(object, object);
}

// Colliders below `body` that have no nearer body of their own now move with it: the object's own first,
// then its children's from the last to the first.
void PhysicsSystem::placeCollidersBelow(const SceneObject& object, const SceneObject& body) {
    if (&object != &body && object.get<RigidBody>()) return;
    for (const auto& component : object.components())
        if (auto* collider = downcast<Collider>(component.get()); collider && !collider->id_.isNull())
            placeCollider(*collider);
    for (size_t i = object.childCount(); i-- > 0;) placeCollidersBelow(*object.child(i), body);
}

void PhysicsSystem::removeBody(RigidBody& body) {
    if (body.id_.isNull()) return;
    const uint64_t key = world_.bodyUserData(body.id_);
    const std::vector<ColliderId> attached = world_.bodyColliders(body.id_);
    world_.destroyBody(body.id_);
    body.id_ = {};
    bodies_.erase(key);
    lastPoses_.erase(key);
    for (ColliderId id : attached)
        if (Collider* collider = colliderOf(id)) {
            placeCollider(*collider);
            refreshEnabled(*collider);
        }
}

void PhysicsSystem::addCollider(Collider& collider) {
    if (!collider.id_.isNull()) return;
    ColliderDef def;
    def.shape = collider.shapeDef();
    def.isTrigger = collider.isTrigger_;
    def.enabled = collider.isLive();
    def.userData = nextKey_++;
    collider.id_ = world_.createCollider(def);
    if (collider.id_.isNull()) {
        engine_.log().error("collider on \"" + collider.sceneObject().path() + "\": " + checkColliderDef(def));
        return;
    }
    colliders_[def.userData] = &collider;
    placeCollider(collider);
    if (!collider.body_)
        lastPoses_[def.userData] = {collider.sceneObject().position(), collider.sceneObject().rotation()};
}

void PhysicsSystem::removeCollider(Collider& collider) {
    if (collider.id_.isNull()) return;
    const uint64_t key = world_.colliderUserData(collider.id_);
    world_.destroyCollider(collider.id_);
    collider.id_ = {};
    colliders_.erase(key);
    lastPoses_.erase(key);
}

void PhysicsSystem::refreshEnabled(Collider& collider) {
    world_.setColliderEnabled(collider.id_, collider.isLive());
}

Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    if (!world_.isValid(id)) return nullptr;
    Collider* const* collider = colliders_.find(world_.colliderUserData(id));
    return collider ? *collider : nullptr;
}

void PhysicsSystem::pushPoses() {
    // Scripts move objects between steps: kinematic bodies follow their objects (an arrow stuck in a wheel
    // turns with it), dynamic bodies moved by a script are put where the script put them, and static
    // colliders follow moving level objects.
    for (auto& [key, body] : bodies_) {
        const SceneObject& object = body->sceneObject();
        const Vec3 position = object.position();
        const Quat rotation = object.rotation();
        Tracked& last = lastPoses_[key];
        // A kinematic body left where it stands rests (the world skips it) until its object moves at all.
        const bool unmoved = body->isKinematic() ? position == last.position && rotation == last.rotation
                                                 : samePose(position, rotation, last.position, last.rotation);
        if (unmoved) continue;
        world_.setBodyPose(body->id_, position, rotation);
        last = {position, rotation};
    }
    for (auto& [key, collider] : colliders_) {
        if (collider->body_) continue;
        const SceneObject& object = collider->sceneObject();
        const Vec3 position = object.position();
        const Quat rotation = object.rotation();
        Tracked& last = lastPoses_[key];
        if (samePose(position, rotation, last.position, last.rotation)) continue;
        placeCollider(*collider);
        last = {position, rotation};
    }
}

void PhysicsSystem::pullPoses() {
    for (auto& [key, body] : bodies_) {
        if (body->isKinematic()) continue;
        const Pose pose = world_.bodyPose(body->id_);
        SceneObject& object = body->sceneObject();
        object.setPosition(pose.position);
        object.setRotation(pose.rotation);
        lastPoses_[key] = {object.position(), object.rotation()};
    }
}

namespace {

// The object a contact names as "the other": the other side's body object, or its collider's object.
SceneObject* otherObject(const Collider& collider) {
    SceneObject* body = collider.attachedBody() ? &collider.attachedBody()->sceneObject() : nullptr;
    return body ? body : &collider.sceneObject();
}

template <typename Deliver>
void deliverTo(Collider& self, Deliver deliver) {
    SceneObject* own = &self.sceneObject();
    RigidBody* body = self.attachedBody();
    SceneObject* bodyObject = body ? &body->sceneObject() : nullptr;
    for (SceneObject* object : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!object || object->destroyed()) continue;
        // Scripts may add components as they are told (none leaves the list before the frame ends): those
        // added are not told, and the list is walked by place, as it may grow.
        const size_t count = object->components().size();
        for (size_t i = 0; i < count; ++i) {
            auto* script = downcast<Script>(object->components()[i].get());
            if (script && !script->destroyed() && object->isLive()) deliver(*script);
        }
    }
}

}  // namespace

void PhysicsSystem::deliverEvents() {
    // The world's events stay as they are until its next step; a script may switch colliders off or destroy
    // them while they are delivered, so each collider is looked up again before it is told.
    for (const ContactBegan& contact : world_.contactsBegan()) {
        Collider* a = colliderOf(contact.colliderA);
        Collider* b = colliderOf(contact.colliderB);
        if (!a || !b) continue;
        forA_.other = ObjectRef(otherObject(*b));
        forA_.otherCollider = b;
        forA_.contacts.clear();
        forB_.other = ObjectRef(otherObject(*a));
        forB_.otherCollider = a;
        forB_.contacts.clear();
        for (const PhysicsContact& point : contact.points) {
            forA_.contacts.push_back({point.position, point.normal});
            forB_.contacts.push_back({point.position, -point.normal});
        }
        deliverTo(*a, [&](Script& script) { script.contactBegan(forA_); });
        if (colliderOf(contact.colliderB) == b) deliverTo(*b, [&](Script& script) { script.contactBegan(forB_); });
    }
    for (const TriggerEntered& entry : world_.triggersEntered()) {
        Collider* trigger = colliderOf(entry.trigger);
        Collider* other = colliderOf(entry.other);
        if (!trigger || !other) continue;
        deliverTo(*trigger, [&](Script& script) { script.triggerEntered(*other); });
        if (colliderOf(entry.other) == other && colliderOf(entry.trigger) == trigger)
            deliverTo(*other, [&](Script& script) { script.triggerEntered(*trigger); });
    }
    for (const TriggerLeft& exit : world_.triggersLeft()) {
        Collider* trigger = colliderOf(exit.trigger);
        Collider* other = colliderOf(exit.other);
        if (!trigger || !other) continue;
        deliverTo(*trigger, [&](Script& script) { script.triggerLeft(*other); });
        if (colliderOf(exit.other) == other && colliderOf(exit.trigger) == trigger)
            deliverTo(*other, [&](Script& script) { script.triggerLeft(*trigger); });
    }
}

void PhysicsSystem::physicsStep(float seconds) {
    pushPoses();
    world_.step(seconds);
    pullPoses();
    deliverEvents();
}

std::optional<ColliderHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const {
    const auto hit = world_.rayCast(origin, direction, maxDistance);
    if (!hit) return std::nullopt;
    Collider* collider = colliderOf(hit->collider);
    if (!collider) return std::nullopt;
    return ColliderHit{collider, hit->point, hit->normal, hit->distance};
}

std::optional<ColliderHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance) const {
    return raycast(ray.origin, ray.direction, maxDistance);
}

}  // namespace toval
