#pragma once
// A scene object: name, tag, active flag, ordered children (a child's number is its index), a transform
// and components. Objects are owned by the engine; scripts hold them through ObjectRef.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/euler.h"
#include "platform/object/component.h"
#include "platform/object/downcast.h"
#include "platform/object/object_ref.h"

namespace toval {

class Engine;
struct SpawnedCopy;

enum class Frame { Local, World };

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }

    // ownActive is the object's own flag; active also needs every parent active.
    bool ownActive() const { return active_; }
    bool active() const;
    void setActive(bool active);

    // True from the moment the object is destroyed.
    bool destroyed() const { return anchor_->destroyed; }
    // Live: taking part in the running scene, woken into it, not destroyed, and active.
    bool isLive() const { return woken_ && !destroyed() && active(); }
    bool isTemplate() const { return template_; }

    // Hierarchy. setParent keeps the world pose unless keepWorldPose is false; null makes it top-level.
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    // The child with that number, inactive ones included; null past the end.
    SceneObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // The first descendant along a "A/B/C" path of child names.
    SceneObject* findChild(std::string_view path) const;
    // The object's path from the top of the scene, "UI/Dialog/NextBtn".
    std::string path() const;

    // Transform: local values are relative to the parent; world values are derived.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& position) {
        localPosition_ = position;
        moved();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& rotation) {
        localRotation_ = glm::normalize(rotation);
        moved();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& scale) {
        localScale_ = scale;
        moved();
    }
    Vec3 localEuler() const { return eulerFromQuat(localRotation_); }
    void setLocalEuler(const Vec3& degrees) {
        localRotation_ = quatFromEuler(degrees);
        moved();
    }

    Vec3 position() const;
    void setPosition(const Vec3& position);
    Quat rotation() const;
    void setRotation(const Quat& rotation);
    Vec3 euler() const { return eulerFromQuat(rotation()); }
    void setEuler(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 worldScale() const;
    // Kept until the object or one above it moves.
    const glm::mat4& worldMatrix() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void translate(const Vec3& offset, Frame frame = Frame::Local);
    // Turns by `degrees` about `axis`, the axis in the object's own frame (Self) or the world's.
    void rotate(const Vec3& axis, float degrees, Frame frame = Frame::Local);
    // Turns the object about a world axis through a world point, position and rotation alike.
    void orbit(const Vec3& point, const Vec3& axis, float degrees);
    Vec3 toWorld(const Vec3& local) const;
    Vec3 toLocal(const Vec3& world) const;

    // Components. get<T>() is the first component of type T (or derived from it), or null. Widgets look
    // for their UI root up the parents every frame: see downcast.
    template <typename T>
    T* get() const {
        for (const auto& component : components_) {
            if (component->destroyed_) continue;
            if (T* typed = downcast<T>(component.get())) return typed;
        }
        return nullptr;
    }
    // The first T on this object or, depth first, on its children (inactive ones included).
    template <typename T>
    T* findInChildren() const {
        if (T* own = get<T>()) return own;
        for (const SceneObject* child : children_)
            if (T* found = child->destroyed() ? nullptr : child->findInChildren<T>()) return found;
        return nullptr;
    }
    template <typename T, typename... Args>
    T* add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        addComponent(std::move(component));
        return raw;
    }
    // Takes ownership; on a live object the component attaches (and a script wakes) at once.
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ObjectRef ref() { return ObjectRef(this); }

private:
    friend class Engine;
    friend class ObjectRef;
    friend class SceneBuilder;
    friend class SpareCopies;

    void detachChild(SceneObject* child);
    // The local transform or the parent changed: the world matrix of this object and all below it is stale.
    void moved();
    void setParentRaw(SceneObject* parent, size_t index);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool template_ = false;
    bool adopted_ = false;  // owned by the engine (not being built)
    bool woken_ = false;    // woken into the running scene (not a template)
    bool keptAcrossLoads_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    // Stale objects have only stale objects below them: a world matrix is worked out from its parent's.
    mutable bool worldStale_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<ObjectAnchor> anchor_;
    SpawnedCopy* copy_ = nullptr;  // the copy of a template this object belongs to, which may be kept
};

// The object at a "Top/Child/Grandchild" path among `roots`, or null.
SceneObject* findAlongPath(const std::vector<SceneObject*>& roots, std::string_view path);

template <typename T>
Ref<T>::Ref(T* component) : object_(component ? ObjectRef(&component->sceneObject()) : ObjectRef()) {}

template <typename T>
T* Ref<T>::get() const {
    SceneObject* object = object_.get();
    return object ? object->template get<T>() : nullptr;
}

}  // namespace toval

namespace toval {

// Ends the program: a script used a handle that points nowhere. `handle`, when it is a script's field,
// is named with its script and object.
[[noreturn]] void failGoneReference(const char* what, const void* handle = nullptr);

template <typename T>
T* Ref<T>::operator->() const {
    T* component = get();
    if (!component)
        failGoneReference(object_ ? "a component the object does not carry" : "an object that is gone", this);
    return component;
}

}  // namespace toval
