#pragma once
// The base of every game script. The engine calls these on its own schedule (see Engine::frame for the
// order). A disabled script gets no frame callbacks; its timed sequences go on.

#include <functional>
#include <string>
#include <string_view>

#include "platform/object/class_registry.h"
#include "platform/object/collision.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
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
    virtual void awake() {}
    // Its first frame, before its first update.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onCollisionEnter(const Collision&) {}
    // `other` is the collider that entered this object's trigger.
    virtual void onTriggerEnter(Component& other) { (void)other; }
    virtual void onGUI() {}
    // The pointer came onto or left a UI control on this script's object.
    virtual void onPointerEnter() {}
    virtual void onPointerLeave() {}
    virtual void onApplicationFocus(bool focused) { (void)focused; }
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onDestroy() {}

    // Timed sequences by name: several of one name may run; stopping a name stops them all, the caller too.
    void startSequence(std::string name, Sequence sequence);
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

    GameObject* find(std::string_view name) const;
    ObjectRef spawn(const GameObject& original, const Vec3& position, const Quat& rotation) const;
    void destroy(GameObject* object, float delaySeconds = 0.0f) const;
    void loadScene(std::string_view name) const;
    std::string activeSceneName() const;

private:
    friend class Engine;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace toval
