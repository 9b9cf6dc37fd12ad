#pragma once
// Everything attached to a scene object is a component: the engine's parts (cameras, bodies, sprites ...)
// and the game's scripts. A component belongs to exactly one object, which owns it.

#include <memory>
#include <string>

namespace toval {

class SceneObject;
class Engine;
struct ClassInfo;

class Component {
public:
    Component() = default;
    // Copies carry the scene-set values, never the attachment to an object.
    Component(const Component& other) : enabled_(other.enabled_), info_(other.info_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& sceneObject() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The class as registered (its name and fields), or null for components made in code only.
    const ClassInfo* classInfo() const { return info_; }
    const std::string& className() const;

    // True from the moment the component or its object is destroyed.
    bool destroyed() const { return destroyed_; }

    // Called by the engine. attach() runs when the component joins the live scene (with the object's
    // "when loaded" step); detach() when it leaves it (destroyed, or its scene unloaded).
    virtual void attach() {}
    virtual void detach() {}
    // The object became active or inactive in the hierarchy, or the component was switched on or off.
    virtual void activeChanged() {}

    // Live: taking part in the frame, switched on, not destroyed, and on a live object.
    bool isLive() const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class ClassRegistry;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool attached_ = false;
    const ClassInfo* info_ = nullptr;
};

}  // namespace toval
