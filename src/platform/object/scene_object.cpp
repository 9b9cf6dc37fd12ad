/*
 * Keeps the object tree, its transforms and the handles into it. Local position, rotation and
 * scale are what is stored; world values are worked out through the parents, with the matrix
 * cached until moved() marks it stale. Changes of parent or active flag are passed to the engine
 * only for adopted objects that are not templates. Handles share an anchor with their object,
 * which outlives it and tells them when it is gone.
 */
#include "platform/object/scene_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"

namespace toval {

ObjectRef::ObjectRef(SceneObject* object)
    : anchor_(object ? object->anchor_ : nullptr), life_(object ? object->anchor_->life : 0) {}

SceneObject* ObjectRef::operator->() const {
    SceneObject* object = get();
    if (!object) failGoneReference(anchor_ ? "an object that is gone" : "an object that was never set", this);
    return object;
}

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), anchor_(std::make_shared<ObjectAnchor>()) {
    anchor_->object = this;
}

SceneObject::~SceneObject() {
    // Handles may still hold the anchor after this object's memory is freed; these marks make
    // their get() return null.
    anchor_->destroyed = true;
    anchor_->object = nullptr;
}

bool SceneObject::active() const {
    for (const SceneObject* object = this; object; object = object->parent_)
        if (!object->active_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    // The engine hears only of a change in the effective state. Under an inactive parent the flag
    // flips but active() is false before and after, so nothing is sent.
    const bool wasActive = active();
    active_ = on;
    if (adopted_ && !template_ && !destroyed() && wasActive != active()) engine_->objectActivated(*this, on);
}

// Detaches first, so `index` counts the children left after removal; an index past the end
// appends. The root list and the world pose are left to the caller.
void SceneObject::setParentRaw(SceneObject* parent, size_t index) {
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    moved();
    if (parent)
        parent->children_.insert(parent->children_.begin() + std::ptrdiff_t(std::min(index, parent->children_.size())),
                                 this);
}

void SceneObject::detachChild(SceneObject* child) {
    std::erase(children_, child);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // Walks up from the new parent; meeting this object there means the parent lies below it, and
    // the call does nothing.
    for (const SceneObject* above = parent; above; above = above->parent_)
        if (above == this) return;  // would make a loop
    // World values depend on the parent chain, so they must be read before the relink.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 oldScale = worldScale();
    const bool wasTop = parent_ == nullptr;
    const bool wasActive = active();
    setParentRaw(parent, parent ? parent->childCount() : 0);
    if (adopted_ && !template_) {
        auto& roots = engine_->roots_;
        if (wasTop && parent) std::erase(roots, this);
        if (!wasTop && !parent) roots.push_back(this);
    }
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->worldScale() : Vec3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under a parent
        // of -2 gives -3. The floor avoids division by zero; a zero parent axis gives local scale
        // 0.
        setLocalScale(oldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
    }
    if (adopted_ && !template_ && !destroyed() && wasActive != active()) engine_->objectActivated(*this, active());
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->destroyed() || child->name_ != first) continue;
        if (slash == std::string_view::npos) return child;
        // A failed search below one match goes on to the next sibling of the same name: with two
        // children "A", "A/B" finds B under the second if the first has none.
        if (SceneObject* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* findAlongPath(const std::vector<SceneObject*>& roots, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->destroyed() || root->name() != top) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::moved() {
    // Stopping here is right only because everything below a stale object is stale already.
    if (worldStale_) return;
    worldStale_ = true;
    for (SceneObject* child : children_) child->moved();
}

const glm::mat4& SceneObject::worldMatrix() const {
    if (!worldStale_) return world_;
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
                          glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    // Asking the parent first also refreshes every stale object above. A fresh child under a stale
    // parent would be missed by the next moved().
    world_ = parent_ ? parent_->worldMatrix() * local : local;
    worldStale_ = false;
    return world_;
}

Vec3 SceneObject::position() const {
    return parent_ ? parent_->toWorld(localPosition_) : localPosition_;
}

void SceneObject::setPosition(const Vec3& position) {
    localPosition_ = parent_ ? parent_->toLocal(position) : position;
    moved();
}

Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(const Quat& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // stops rounding errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    moved();
}

Vec3 SceneObject::worldScale() const {
    return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

Vec3 SceneObject::toWorld(const Vec3& local) const {
    return Vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

Vec3 SceneObject::toLocal(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

void SceneObject::translate(const Vec3& offset, Frame frame) {
    // A local offset is turned but not scaled: one unit forward is one world unit even on an
    // object scaled by 2.
    setPosition(position() + (frame == Frame::Local ? rotation() * offset : offset));
}

void SceneObject::rotate(const Vec3& axis, float degrees, Frame frame) {
    const Quat turn = quatAngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axis, on the left about the world's.
    if (frame == Frame::Local)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void SceneObject::orbit(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = quatAngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: half a turn about the vertical
    // axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    // The owner and class info are set, and the component is stored, before the engine is told, so
    // get() can already find it during that call. The argument must not be null.
    if (!raw->info_) raw->info_ = engine_->registry().findByType(typeid(*raw));
    components_.push_back(std::move(component));
    engine_->componentAdded(*raw);
    return raw;
}

}  // namespace toval
