/*
 * Keeps a tree of scene objects joined by raw parent and child pointers, in which an object owns
 * its components but not its children. Only the local position, rotation and scale are stored;
 * world values are worked out on demand by recursing up the parents, and the world setters convert
 * back to local ones. Each object shares a small anchor with its handles, which is how a handle
 * learns that its object is gone. Changes that alter whether an adopted, living object is active
 * in the hierarchy are passed on to the engine.
 */
#include "platform/object/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"

namespace toval {

ObjectRef::ObjectRef(GameObject* object) : anchor_(object ? object->anchor_ : nullptr) {}

GameObject* ObjectRef::operator->() const {
    GameObject* object = get();
    // An anchor means the handle once named an object, so the two messages tell a lost object from
    // a handle left empty. The call does not return, so the pointer handed back is not null.
    if (!object) failGoneReference(anchor_ ? "an object that is gone" : "an object that was never set");
    return object;
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), anchor_(std::make_shared<ObjectAnchor>()) {
    anchor_->object = this;
}

// Handles may outlive the object because they share the anchor; clearing it here makes their get()
// return null instead of a freed address.
GameObject::~GameObject() {
    anchor_->destroyed = true;
    anchor_->object = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = activeInHierarchy();
    active_ = active;
    // Flipping the flag under an inactive parent changes nothing in the hierarchy, so the engine
    // is not told. Templates and objects not yet adopted are left out as well.
    if (adopted_ && !template_ && alive() && wasActive != activeInHierarchy()) engine_->objectActivated(*this, active);
}

void GameObject::setParentRaw(GameObject* parent, size_t index) {
    // Detaching first keeps the object from being listed twice when it moves within the same
    // parent. The index therefore counts the children without it, and one past the end appends.
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent) parent->children_.insert(parent->children_.begin() + std::ptrdiff_t(std::min(index, parent->children_.size())), this);
}

void GameObject::detachChild(GameObject* child) {
    std::erase(children_, child);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    for (const GameObject* above = parent; above; above = above->parent_)
        if (above == this) return;  // would make a loop
    // The world pose and the active state depend on the parent chain, so they are read before the
    // parent changes.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasTop = parent_ == nullptr;
    const bool wasActive = activeInHierarchy();
    setParentRaw(parent, parent ? parent->childCount() : 0);
    // The engine's root list holds adopted top-level objects, so it has to follow each move into
    // or out of the top level.
    if (adopted_ && !template_) {
        auto& roots = engine_->roots_;
        if (wasTop && parent) std::erase(roots, this);
        if (!wasTop && !parent) roots.push_back(this);
    }
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
        // The inverse of lossyScale(): a world scale of 6 under a parent scale of -2 gives 6 / 2 *
        // -1 = -3, and -2 * -3 is 6 again. The lower bound keeps a parent scale of 0 from dividing
        // by zero; its sign is 0, so the local scale becomes 0 on that axis.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    if (adopted_ && !template_ && alive() && wasActive != activeInHierarchy())
        engine_->objectActivated(*this, activeInHierarchy());
}

GameObject* GameObject::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (!child->alive() || child->name_ != first) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a dead end does not stop the search: for "A/B", an A
        // without a B is passed over and the next A is tried.
        if (GameObject* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* findAlongPath(const std::vector<GameObject*>& roots, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (!root->alive() || root->name() != top) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

glm::mat4 GameObject::worldMatrix() const {
    // Read from right to left, a point is scaled, then rotated, then moved, and after that goes
    // through the parent's matrix.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void GameObject::setPosition(const Vec3& position) {
    // Needs a parent matrix that can be inverted, so no scale of 0 on an axis above.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
}

Quat GameObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void GameObject::setRotation(const Quat& rotation) {
    // Takes the parent's turn off again: a world turn of 120 degrees under a parent turned 90
    // about the same axis leaves 30 locally.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

// Multiplies scales axis by axis and ignores rotations in between, so under a rotated, unevenly
// scaled parent it only approximates what worldMatrix() does.
Vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 GameObject::transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * glm::vec4(local, 1.0f)); }

Vec3 GameObject::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

void GameObject::translate(const Vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void GameObject::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat turn = quatAngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axis, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * turn);
    else setRotation(turn * rotation());
}

void GameObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = quatAngleAxis(degrees, axis);
    // Swings the offset from the point: an object at x = 3 turned 180 degrees about the Y axis
    // through x = 1 lands at x = -1.
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    // typeid on the dereferenced pointer gives the component's actual class, not Component. Info
    // set beforehand is kept.
    if (!raw->info_) raw->info_ = engine_->registry().findByType(typeid(*raw));
    components_.push_back(std::move(component));
    // Comes last, so that the engine sees a component that knows its object and that get<T>() can
    // already find.
    engine_->componentAdded(*raw);
    return raw;
}

}  // namespace toval
