#pragma once
// The base of every game script. The engine calls these on its own schedule (see Engine::frame for the
// order). A disabled script gets no frame callbacks; its timed sequences go on.

#include <functional>
#include <string>
#include <string_view>

#include "platform/object/class_registry.h"
#include "platform/object/collision.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/time/sequence.h"

namespace toval {

class Input;
class Log;
class PrefStore;
class Random;
class Time;

class Script : public Component {
public:
    Script() = default;
    // A copy starts its own life: loaded and started afresh.
    Script(const Script& other) : Component(other) {}

    // When the script is loaded: as its object is created or its scene is loaded, before any frame step.
    virtual void loaded() {}
    // Its first frame, before its first every-frame step.
    virtual void firstFrame() {}
    virtual void everyFrame() {}
    virtual void physicsStep() {}
    virtual void contactBegan(const Collision&) {}
    // `other` is the collider that entered this object's trigger.
    virtual void triggerEntered(Component& other) { (void)other; }
    // `other` is the collider that left this object's trigger (or the trigger this collider left).
    virtual void triggerLeft(Component& other) { (void)other; }
    virtual void guiPass() {}
    // The pointer came onto or left a UI control on this script's object.
    virtual void pointerEntered() {}
    virtual void pointerLeft() {}
    virtual void focusChanged(bool focused) { (void)focused; }
    virtual void pauseChanged(bool paused) { (void)paused; }
    virtual void destroying() {}

    // Timed sequences by name: several of one name may run; stopping a name stops them all, the caller too.
    void startSequence(std::string_view name, Sequence sequence);
    void stopSequences(std::string_view name);
    void stopAllSequences();
    // Calls `call` after `seconds` of game time, unless this script is gone by then.
    void callAfter(float seconds, std::function<void()> call);

protected:
    // The engine's services, as the scripts use them.
    Time& time() const;
    const Input& input() const;
    PrefStore& prefs() const;
    Random& random() const;
    void log(std::string_view line) const;
    void log(std::string_view text, long number) const;

    SceneObject* find(std::string_view name) const;
    ObjectRef spawn(const SceneObject& original, const Vec3& position, const Quat& rotation) const;
    void destroy(SceneObject* object, float delaySeconds = 0.0f) const;
    void loadScene(std::string_view name) const;
    std::string activeSceneName() const;

private:
    friend class Engine;
    bool loaded_ = false;
    bool started_ = false;
};

}  // namespace toval
