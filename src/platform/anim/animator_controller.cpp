/*
 * Turns JSON into an immutable animation controller, or into one message about the first problem
 * found. Small readers check one value each and throw a LoadError with the place and the problem;
 * load catches it, so no half-built controller gets out. States are read first, because the
 * default state and the transitions name states and are stored as indexes into that list. Trigger
 * names are collected while the transitions are read and are numbered in order of first use.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/json_file.h"

namespace toval {

namespace {

using nlohmann::json;

// Thrown inside the loader only; fromJson and fromFile turn it into the message.
struct LoadError {
    // The place inside the data, extended by member and item as the readers go down, so the
    // message points at the exact value.
    std::string path;
    std::string problem;
};

// Since it does not return, the code after a failed check can rely on the check: require, for one,
// dereferences its pointer right after it.
[[noreturn]] void fail(std::string path, std::string problem) {
    throw LoadError{std::move(path), std::move(problem)};
}

// Refuses keys it does not know, so a misspelt optional key such as "lop" for "loop" is reported
// and does not quietly leave the default in place. Returns the same object, which lets a caller
// check and read in one expression.
const json& asObject(const json& value, const std::string& path, std::initializer_list<std::string_view> keys) {
    if (!value.is_object()) fail(path, "must be an object");
    for (const auto& [key, unused] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            fail(member(path, key), fmt::format("unknown key; known keys are {}", fmt::join(keys, ", ")));
        }
    }
    return value;
}

const json& asArray(const json& value, const std::string& path) {
    if (!value.is_array()) fail(path, "must be an array");
    return value;
}

// Null means the key is absent. A key present with a JSON null gives a valid pointer and then
// fails the type check, so "loop": null is an error and not the same as leaving it out.
const json* find(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& require(const json& object, const std::string& path, std::string_view key) {
    const json* value = find(object, key);
    if (value == nullptr) fail(path, fmt::format("missing \"{}\"", key));
    return *value;
}

float asNumber(const json& value, const std::string& path) {
    if (!value.is_number()) fail(path, "must be a number");
    double number = value.get<double>();
    // Checked as a double, before the cast: 1e39 is a fine double but does not fit in a float. The
    // negated comparison also turns away a value that is not a number.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) fail(path, "is too large");
    return static_cast<float>(number);
}

std::string asName(const json& value, const std::string& path) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) fail(path, "must be a non-empty string");
    return value.get<std::string>();
}

bool asFlag(const json& value, const std::string& path) {
    if (!value.is_boolean()) fail(path, "must be true or false");
    return value.get<bool>();
}

glm::vec3 asVec3(const json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) fail(path, "must be an array of 3 numbers");
    return {asNumber(value[0], item(path, 0)), asNumber(value[1], item(path, 1)), asNumber(value[2], item(path, 2))};
}

// Both ends are allowed: with a length of 2, times 0 and 2 pass and 2.1 fails.
float asClipTime(const json& value, const std::string& path, float length) {
    float time = asNumber(value, path);
    if (time < 0) fail(path, fmt::format("{} is before the start of the state", time));
    if (time > length) fail(path, fmt::format("{} is past the state's length {}", time, length));
    return time;
}

KeyTrack readTrack(const json& value, const std::string& path, float length) {
    if (asArray(value, path).empty()) fail(path, "needs at least one key");
    KeyTrack track;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string keyPath = item(path, i);
        const json& key = asObject(value[i], keyPath, {"t", "value"});
        Vec3Key frame{asClipTime(require(key, keyPath, "t"), member(keyPath, "t"), length),
                      asVec3(require(key, keyPath, "value"), member(keyPath, "value"))};
        // Times must rise strictly, so two neighbouring keys always have time between them. Keys
        // at 0, 0.5 and 0.5 fail at the third. The first key may be later than 0.
        if (!track.keys.empty() && frame.time <= track.keys.back().time) {
            fail(member(keyPath, "t"),
                 fmt::format("{} must be later than the previous key's {}", frame.time, track.keys.back().time));
        }
        track.keys.push_back(frame);
    }
    return track;
}

std::vector<AnimationEvent> readEvents(const json& value, const std::string& path, float length) {
    std::vector<AnimationEvent> events;
    if (asArray(value, path).size() > kMostEvents) fail(path, fmt::format("more than {} events", kMostEvents));
    for (size_t i = 0; i < value.size(); ++i) {
        std::string eventPath = item(path, i);
        const json& event = asObject(value[i], eventPath, {"time", "operation"});
        events.push_back({asClipTime(require(event, eventPath, "time"), member(eventPath, "time"), length),
                          asName(require(event, eventPath, "operation"), member(eventPath, "operation"))});
    }
    // Unlike keys, events may stand in any order and share a time. The sort is stable, so events
    // at 1, 0.5 and 1 come out as 0.5 and then the two at 1 in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return events;
}

AnimState readState(const json& value, const std::string& path) {
    const json& object = asObject(value, path, {"name", "length", "loop", "speed", "events", "keys"});
    AnimState state;
    state.name = asName(require(object, path, "name"), member(path, "name"));
    // readTransition takes "any" as the wildcard, so a state of that name could not be named as a
    // transition's start.
    if (state.name == "any") fail(member(path, "name"), "\"any\" is kept for transitions from any state");
    // Read before events and keys, whose times are checked against it.
    state.length = asNumber(require(object, path, "length"), member(path, "length"));
    if (!(state.length >= kShortestState))
        fail(member(path, "length"), fmt::format("must be at least {} seconds, not {}", kShortestState, state.length));
    if (const json* loop = find(object, "loop")) state.loop = asFlag(*loop, member(path, "loop"));
    if (const json* speed = find(object, "speed")) {
        state.speed = asNumber(*speed, member(path, "speed"));
        // 0 is allowed. This limits the state alone; Animator::describe checks the product with
        // the animator's own speed.
        if (state.speed < 0 || state.speed > kFastestSpeed)
            fail(member(path, "speed"), fmt::format("must be from 0 to {}, not {}", kFastestSpeed, state.speed));
    }
    if (const json* events = find(object, "events")) {
        state.events = readEvents(*events, member(path, "events"), state.length);
    }
    if (const json* keys = find(object, "keys")) {
        std::string keysPath = member(path, "keys");
        // Called only for its checks; the result is not needed.
        asObject(*keys, keysPath, {"position", "rotation", "scale", "parts"});
        // Shared by the object's own tracks and those of each part, so both follow the same rules.
        // A track that is left out stays empty, and that value is then not animated.
        auto readTracks = [&](const json& tracks, const std::string& tracksPath, std::optional<KeyTrack>& position,
                              std::optional<KeyTrack>& rotation, std::optional<KeyTrack>& scale) {
            auto readOptional = [&](std::string_view name, std::optional<KeyTrack>& track) {
                if (const json* found = find(tracks, name))
                    track = readTrack(*found, member(tracksPath, name), state.length);
            };
            readOptional("position", position);
            readOptional("rotation", rotation);
            readOptional("scale", scale);
        };
        readTracks(*keys, keysPath, state.position, state.rotation, state.scale);
        if (const json* parts = find(*keys, "parts")) {
            const std::string partsPath = member(keysPath, "parts");
            // asObject does not fit here, as the keys are child paths chosen by the data and not a
            // fixed set. Whether such a child exists cannot be known yet; Animator::advance looks
            // it up.
            if (!parts->is_object()) fail(partsPath, "must map child paths to tracks");
            for (const auto& [partPath, tracks] : parts->items()) {
                const std::string tracksPath = member(partsPath, partPath);
                if (partPath.empty()) fail(tracksPath, "needs a child path");
                // "parts" is not among the keys, so parts do not nest; a deeper child is named by
                // its path.
                asObject(tracks, tracksPath, {"position", "rotation", "scale"});
                AnimPartTracks part;
                part.path = partPath;
                readTracks(tracks, tracksPath, part.position, part.rotation, part.scale);
                state.parts.push_back(std::move(part));
            }
        }
    }
    return state;
}

// Gives the position of the first match or -1. readStates keeps names unique, so in a finished
// list there is no second match.
int findStateIn(const std::vector<AnimState>& states, std::string_view name) {
    auto it = std::find_if(states.begin(), states.end(), [&](const AnimState& s) { return s.name == name; });
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

int requireState(const std::vector<AnimState>& states, const json& value, const std::string& path) {
    std::string name = asName(value, path);
    int index = findStateIn(states, name);
    // This also catches "any" as a default or a target: no state can bear that name.
    if (index < 0) fail(path, "no state named " + echo(name));
    return index;
}

std::vector<AnimState> readStates(const json& value, const std::string& path) {
    if (asArray(value, path).empty()) fail(path, "needs at least one state");
    if (value.size() > kMostStates) fail(path, fmt::format("more than {} states", kMostStates));
    std::vector<AnimState> states;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string statePath = item(path, i);
        AnimState state = readState(value[i], statePath);
        // Compares with the states already read, so the later twin gets the blame. For idle, run,
        // idle the error stands at the third name and points back to states[0].
        int twin = findStateIn(states, state.name);
        if (twin >= 0) {
            fail(member(statePath, "name"),
                 fmt::format("{} is already the name of states[{}]", echo(state.name), twin));
        }
        // A state's index is its position in the data; transitions and the default state rely on
        // it, so the list must not be reordered afterwards.
        states.push_back(std::move(state));
    }
    return states;
}

AnimTransition readTransition(const json& value, const std::string& path, const std::vector<AnimState>& states,
                              std::vector<std::string>& triggers) {
    const json& object = asObject(value, path, {"from", "to", "trigger", "onEnd"});
    AnimTransition transition;
    const json& from = require(object, path, "from");
    bool fromAny = from.is_string() && from.get_ref<const std::string&>() == "any";
    // For "any" the field keeps the default value AnimTransition gives it.
    if (!fromAny) transition.from = requireState(states, from, member(path, "from"));
    transition.to = requireState(states, require(object, path, "to"), member(path, "to"));

    const json* trigger = find(object, "trigger");
    const json* onEnd = find(object, "onEnd");
    // "onEnd": false counts as not given: it is accepted beside a trigger, but alone it leaves the
    // transition without a cause and fails below.
    bool endsState = onEnd != nullptr && asFlag(*onEnd, member(path, "onEnd"));
    if (trigger != nullptr && endsState) fail(path, "give either \"trigger\" or \"onEnd\": true, not both");
    if (trigger == nullptr && !endsState) fail(path, "needs a \"trigger\" or \"onEnd\": true");
    // The end of a state belongs to one particular state, so the wildcard makes sense with
    // triggers only.
    if (endsState && fromAny) fail(member(path, "from"), "an onEnd transition needs a named from state");
    if (trigger != nullptr) {
        std::string name = asName(*trigger, member(path, "trigger"));
        auto it = std::find(triggers.begin(), triggers.end(), name);
        // For a new name the search stops at the end, and that position is the index the name gets
        // when it is added. With "jump" known, "run" becomes 1 and a later "jump" gives 0 again.
        // The index is taken before push_back, which can invalidate the iterator.
        transition.trigger = static_cast<int>(it - triggers.begin());
        if (it == triggers.end()) triggers.push_back(std::move(name));
    }
    return transition;
}

}  // namespace

AnimatorController::AnimatorController(std::vector<AnimState> states, std::vector<AnimTransition> transitions,
                                       std::vector<std::string> triggers, int defaultState)
    : states_(std::move(states)),
      transitions_(std::move(transitions)),
      triggers_(std::move(triggers)),
      defaultState_(defaultState) {}

AnimatorController::LoadResult AnimatorController::fromJson(const nlohmann::json& data, std::string_view where) {
    // `where` takes the file's place in the message, for data that sits inside another document.
    return load(data, [&](const std::string& path, const std::string& problem) {
        return DataError{.file = std::string(where), .place = path, .problem = problem}.message();
    });
}

AnimatorController::LoadResult AnimatorController::fromFile(const JsonFile& file) {
    return load(file.value(), [&](const std::string& path, const std::string& problem) {
        // The file words the error itself, as it knows its own name.
        return file.errorAt(path, problem).message();
    });
}

// Does the work for both sources; `message` is called only on failure, to turn place and problem
// into text.
AnimatorController::LoadResult AnimatorController::load(
    const nlohmann::json& data, const std::function<std::string(const std::string&, const std::string&)>& message) {
    try {
        const json& root = asObject(data, "", {"default", "states", "transitions"});
        std::vector<AnimState> states = readStates(require(root, "", "states"), "states");
        int defaultState = requireState(states, require(root, "", "default"), "default");
        std::vector<AnimTransition> transitions;
        std::vector<std::string> triggers;
        if (const json* list = find(root, "transitions")) {
            // The limit is checked before any transition is read, so an overlong list costs no
            // further work.
            if (asArray(*list, "transitions").size() > kMostTransitions)
                fail("transitions", fmt::format("more than {} transitions", kMostTransitions));
            for (size_t i = 0; i < asArray(*list, "transitions").size(); ++i) {
                transitions.push_back(readTransition((*list)[i], item("transitions", i), states, triggers));
            }
        }
        return {std::shared_ptr<const AnimatorController>(new AnimatorController(
                    std::move(states), std::move(transitions), std::move(triggers), defaultState)),
                {}};
    } catch (const LoadError& error) {
        // Only the loader's own errors are turned into a message; other exceptions pass through to
        // the caller.
        return {nullptr, message(error.path, error.problem)};
    }
}

std::optional<int> AnimatorController::findState(std::string_view name) const {
    int index = findStateIn(states_, name);
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<int> AnimatorController::findTrigger(std::string_view name) const {
    // The index matches AnimTransition::trigger. Names enter the list only through transitions, so
    // a trigger that no transition uses is not found.
    auto it = std::find(triggers_.begin(), triggers_.end(), name);
    return it == triggers_.end() ? std::nullopt : std::optional<int>(static_cast<int>(it - triggers_.begin()));
}

}  // namespace toval
