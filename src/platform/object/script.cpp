/*
 * Gives scripts short names for the engine's services; each method forwards to the engine and
 * keeps no state here. Sequences and delayed calls also pass the script itself, which ties them to
 * their owner.
 */
#include "platform/object/script.h"

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"

namespace toval {

void Script::startSequence(std::string_view name, Sequence sequence) {
    engine().startSequence(*this, name, std::move(sequence));
}

// Passing this script along limits the stop to its own sequences, so another script may use the
// same name.
void Script::stopSequences(std::string_view name) {
    engine().stopSequences(*this, name);
}

void Script::stopAllSequences() {
    engine().stopAllSequences(*this);
}

// The callable is moved into the engine, so whatever it captures by reference must still exist
// when it runs, after this call has returned.
void Script::callAfter(float seconds, std::function<void()> call) {
    engine().callAfter(*this, seconds, std::move(call));
}

Time& Script::time() const {
    return engine().time();
}

const Input& Script::input() const {
    return engine().scriptInput();
}

PrefStore& Script::prefs() const {
    return engine().prefs();
}

Random& Script::random() const {
    return engine().random();
}

void Script::log(std::string_view line) const {
    engine().log().write(line);
}

void Script::log(std::string_view text, long number) const {
    engine().log().write(text, number);
}

SceneObject* Script::find(std::string_view name) const {
    return engine().find(name);
}

ObjectRef Script::spawn(const SceneObject& original, const Vec3& position, const Quat& rotation) const {
    // Wrapped in a handle, so a script that keeps the copy sees it test as gone once destroyed,
    // where a raw pointer would dangle.
    return ObjectRef(engine().spawn(original, position, rotation));
}

void Script::destroy(SceneObject* object, float delaySeconds) const {
    engine().destroy(object, delaySeconds);
}

void Script::loadScene(std::string_view name) const {
    engine().loadScene(name);
}

std::string Script::activeSceneName() const {
    return engine().activeSceneName();
}

}  // namespace toval
