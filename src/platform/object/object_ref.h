#pragma once
// Handles to scene objects that know when their object is gone: a destroyed object tests as gone from the
// moment it is destroyed, and its memory is never reached through a handle after it is freed or handed out
// again as a new copy.

#include <cstdint>
#include <memory>

namespace toval {

class SceneObject;
class Component;

// Shared between an object and every handle to it.
struct ObjectAnchor {
    SceneObject* object = nullptr;
    bool destroyed = false;
    // Which life of the object: a destroyed copy that the engine keeps and hands out again starts a new
    // one, and handles taken in an earlier life test as gone.
    uint32_t life = 0;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object);  // NOLINT(google-explicit-constructor): handles stand in for pointers
    ObjectRef(std::nullptr_t) {}     // NOLINT(google-explicit-constructor)

    // The object, or null once it is destroyed (or for an empty handle).
    SceneObject* get() const {
        return anchor_ && !anchor_->destroyed && anchor_->life == life_ ? anchor_->object : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    uint32_t life_ = 0;
};

// A handle to the component of type T on an object ("aimCam" names the camera on the object it names).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* component);      // NOLINT(google-explicit-constructor)
    explicit Ref(ObjectRef object) : object_(std::move(object)) {}

    T* get() const;
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    const ObjectRef& object() const { return object_; }
    ObjectRef& object() { return object_; }

private:
    ObjectRef object_;
};

}  // namespace toval
