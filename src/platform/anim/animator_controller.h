#pragma once

// The states and transitions of one animated object, shared by every AnimatorPlayer that runs them.
//
// JSON format (every key not listed is an error):
//
//   {
//     "default": "Idle",                        // entry state, required
//     "states": [                               // required, at least one
//       { "name": "Idle", "length": 1 },
//       { "name": "BowString",                  // unique, not "any"
//         "length": 0.5,                        // seconds, at least kShortestState, required
//         "loop": false,                        // optional; false (default) holds the last pose at the end
//         "speed": 1,                           // optional, 0..kFastestSpeed, multiplies time in this state
//         "events": [                           // optional; calls an operation when the clock passes `time`
//           { "time": 0.5, "operation": "onStringPulled" } ],   // time in seconds, 0..length
//         "keys": {                             // optional tracks, each optional; linear between keys
//           "position": [ { "t": 0, "value": [0, 0, 0] }, { "t": 0.5, "value": [0, 0, -0.06] } ],
//           "rotation": [ { "t": 0, "value": [0, 0, 0] } ],      // local Euler angles, degrees
//           "scale":    [ { "t": 0, "value": [1, 1, 1] } ],     // t in seconds, 0..length, increasing
//           "parts": { "Wing/Tip": { "rotation": [ ... ] } } } }   // the same tracks for parts below,
//                                                                  // by child path
//     ],
//     "transitions": [                          // optional, tried in this order
//       { "from": "Idle", "to": "BowString", "trigger": "hitTrigger" },
//       { "from": "any", "to": "Idle", "trigger": "reset" },   // "any": from every state, itself included
//       { "from": "Fall", "to": "Lie", "onEnd": true }         // when Fall's normalised time reaches 1
//     ]
//   }
//
// A transition has either a "trigger" or "onEnd": true; an onEnd transition needs a named from state.
//
// A looping state's clock passes its events once per loop, so a state far shorter than a frame, or sped up
// past any use, would have every frame fire its events millions of times: the limits keep a damaged file
// from stalling the game, far from anything the game's own animations hold (the shortest state lasts 0.1 s).

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/key_track.h"

namespace toval {

class JsonFile;

inline constexpr float kShortestState = 0.01f;  // seconds
// A state's speed, an Animator's, and the two multiplied: the speed a state plays at. Each pass of a looping
// state fires its events, so 100 times 100 fired millions of them in a frame.
inline constexpr float kFastestSpeed = 100.0f;
inline constexpr std::size_t kMostStates = 256;
inline constexpr std::size_t kMostTransitions = 1024;
inline constexpr std::size_t kMostEvents = 256;  // of one state

// Calls `operation` by name on the scripts of the animator's object.
struct AnimationEvent {
    float time = 0;  // seconds within the clip, 0..length
    std::string operation;
};

// Tracks of a part below the animated object, named by its child path ("WingLeft", "Arm/Hand").
struct AnimPartTracks {
    std::string path;
    std::optional<KeyTrack> position;
    std::optional<KeyTrack> rotation;
    std::optional<KeyTrack> scale;
};

struct AnimState {
    std::string name;
    float length = 1;                    // seconds, > 0
    bool loop = false;                   // false: holds the pose at `length` while its clock keeps running
    float speed = 1;                     // >= 0, multiplies time in this state
    std::vector<AnimationEvent> events;  // sorted by time
    std::optional<KeyTrack> position;    // local position
    std::optional<KeyTrack> rotation;    // local Euler angles, degrees
    std::optional<KeyTrack> scale;       // local scale
    std::vector<AnimPartTracks> parts;   // in the order the data gives them
};

struct AnimTransition {
    static constexpr int kFromAny = -1;

    int from = kFromAny;         // state index, or kFromAny
    int to = 0;                  // state index
    std::optional<int> trigger;  // index into triggers(); absent: fires when `from` reaches normalised time 1
};

class AnimatorController {
public:
    struct LoadResult {
        std::shared_ptr<const AnimatorController> controller;  // null when the data is broken
        std::string error;  // "<where>: <key path>: <problem>" for the first problem found

        bool ok() const { return controller != nullptr; }
    };

    // Reads the format above. `where` names the file and place the object came from, for messages.
    static LoadResult fromJson(const nlohmann::json& data, std::string_view where);
    // Reads a whole file of the format above; its errors carry their line and column.
    static LoadResult fromFile(const JsonFile& file);

    std::span<const AnimState> states() const { return states_; }
    std::span<const AnimTransition> transitions() const { return transitions_; }
    std::span<const std::string> triggers() const { return triggers_; }  // every trigger name a transition uses
    int defaultState() const { return defaultState_; }

    std::optional<int> findState(std::string_view name) const;
    std::optional<int> findTrigger(std::string_view name) const;

private:
    static LoadResult load(
        const nlohmann::json& data,
        const std::function<std::string(const std::string& path, const std::string& problem)>& message);
    AnimatorController(std::vector<AnimState> states, std::vector<AnimTransition> transitions,
                       std::vector<std::string> triggers, int defaultState);

    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::vector<std::string> triggers_;
    int defaultState_ = 0;
};

}  // namespace toval
