// Files that used to crash the game or take its memory, one row each: the loader now answers every one with
// the file, the place and the problem, the scene that plays goes on, and `toval scenes check` names them all.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "platform/audio/clip_library.h"
#include "platform/data/json_file.h"
#include "platform/input/input_script.h"
#include "platform/settings/settings.h"
#include "support/game_fixture.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

namespace fs = std::filesystem;

// Reserving the full length first means that even the 50,000-fold and larger texts below are built
// without growing the string. Zero times gives an empty string.
std::string repeat(std::string_view text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Each level opens one object and one list, so the text nests two deep per level, plus two for the
// outer object and its list. 100 levels come to 202, within the 256 that the parser allows, so
// there the limit of 64 objects answers instead; 8,000 levels come to 16,002 and never get that
// far. The innermost "children" list is empty.
std::string nestedChildren(size_t levels) {
    return R"({"objects": [)" + repeat(R"({"name": "n", "children": [)", levels) + repeat("]}", levels) + "]}";
}

// Read from the source tree, so the settings row follows whatever the shipped file holds. If the
// file can't be read the text is empty, and settingsWith then throws because it finds nothing to
// replace.
std::string shippedSettings() {
    std::ifstream file(std::string(TOVAL_SOURCE_DIR) + "/data/settings.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string settingsWith(std::string_view from, std::string_view to) {
    std::string text = shippedSettings();
    return text.replace(text.find(from), from.size(), to);
}

// Who reads the row's file: a scene loaded while another plays (its templates and animations with it), or
// the settings, a sound description or an input script on its own.
enum class Reader { Scene, Settings, Sound, InputScript };

// All rows write into one data folder, so no two may use the same path. For Reader::Scene, `scene`
// is a bare scene name; for the other readers it is a path within the data folder. `errorFile` may
// carry a line and a column after the name, as much of the place as the row wants to pin down.
// `files` may be empty when the name itself is the problem.
struct Row {
    std::string fault;                                       // what the game did with it before
    std::vector<std::pair<std::string, std::string>> files;  // path in the data folder, text
    std::string scene;                                       // the scene to load, or the file the reader is given
    std::string errorFile;                                   // the file the error names
    std::string problem;                                     // what the error says
    Reader reader = Reader::Scene;
};

// The component starts at column 43, after the 42 characters before it. That is how a row gets its
// place: the "class" key of an unknown component stands one further on, at 1:44.
std::string sceneWith(std::string_view component) {
    return R"({"objects": [{"name": "A", "components": [)" + std::string(component) + "]}]}";
}

// `layers` is one layer or several already joined by commas. The clip length is a plain 1 s, so
// that only the layers can be at fault; the row that needs 60 s writes its own text.
std::string soundWith(std::string_view layers) {
    return R"({"length": 1, "layers": [)" + std::string(layers) + "]}";
}

// A two-state bow whose first state is `state`.
std::string animationWith(std::string_view state) {
    // The default is "A", so `state` has to carry that name. It comes first, which is why the rows
    // expect their errors at states[0]; "B" is there as a sound second state.
    return R"({"default": "A", "states": [)" + std::string(state) + R"(, {"name": "B", "length": 1}]})";
}

// The most a message may repeat of a value of `bytes` bytes of `c`.
std::string echoed(char c, size_t bytes) {
    // The dots stand inside the closing quote, and the count is of the whole value and not of the
    // part shown. A million times c thus ends in ..." (1000000 bytes).
    return "\"" + std::string(kMostEchoed, c) + "...\" (" + std::to_string(bytes) + " bytes)";
}

// Called once to write the files and again by each test, so it must give the same rows every time.
// Each row is built to stay within all the limits but one, because the first limit passed is the
// one that answers. A new row with files also changes the totals that the last test expects.
std::vector<Row> rows() {
    // Places count from 1. In the brackets row the outer object is depth 1 and the first [ stands
    // at column 13 as depth 2, so depth 257, the first one too many, is at column 268. The heavy
    // template is 1 MiB and 70 copies make 70 MiB, over the limit of 64, while 70 objects are far
    // from too many. The NUL byte follows 28 characters of valid JSON and so is found at column
    // 29, with more text after it to show that reading doesn't just stop there.
    std::vector<Row> rows = {
        {"1e400 as a number of a scene aborted",
         {{"scenes/huge_number.json", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})"}},
         "huge_number",
         "scenes/huge_number.json:1:44",
         "the number 1e400 is too large"},
        {"1e400 as a number of the settings aborted",
         {{"settings.json", settingsWith("\"loadDelay\": 1.5", "\"loadDelay\": 1e400")}},
         "settings.json",
         "settings.json:9:",
         "the number 1e400 is too large",
         Reader::Settings},
        {"a template containing itself through a child overflowed the stack",
         {{"templates/loop_a.json",
           R"({"name": "A", "children": [{"name": "Post", "children": [{"template": "loop_b"}]}]})"},
          {"templates/loop_b.json", R"({"name": "B", "children": [{"template": "loop_a"}]})"},
          {"scenes/loop.json", R"({"objects": [{"template": "loop_a"}]})"}},
         "loop",
         "templates/loop_b.json:1:29",
         R"(template "loop_a" contains itself: loop_a -> loop_b -> loop_a)"},
        {"200,000 nested [ overflowed the stack",
         {{"scenes/brackets.json", R"({"objects": )" + repeat("[", 200000) + repeat("]", 200000) + "}"}},
         "brackets",
         "scenes/brackets.json:1:268",
         "lists and objects nested more than 256 deep"},
        {"100,000 nested children overflowed the stack",
         {{"scenes/deep_children.json", nestedChildren(100000)}},
         "deep_children",
         "scenes/deep_children.json:1:",
         "lists and objects nested more than 256 deep"},
        {"memory grew with the square of the nesting depth (8,000 levels: 11.7 GB)",
         {{"scenes/deep_8000.json", nestedChildren(8000)}},
         "deep_8000",
         "scenes/deep_8000.json:1:",
         "lists and objects nested more than 256 deep"},
        {"objects nested deeper than any scene, inside the nesting of one file",
         {{"scenes/deep_objects.json", nestedChildren(100)}},
         "deep_objects",
         "scenes/deep_objects.json:1:",
         "objects within objects more than 64 deep"},
        {"a 1 MiB template copied by 70 instances",
         {{"templates/heavy.json", R"({"name": "Heavy", "tag": ")" + std::string(1 << 20, 't') + R"("})"},
          {"scenes/heavy_copies.json",
           R"({"objects": [)" + repeat(R"({"template": "heavy"}, )", 69) + R"({"template": "heavy"}]})"}},
         "heavy_copies",
         "scenes/heavy_copies.json:1:",
         "copy more than 64 MiB of templates"},
        {"\"noOfArrows\": 18446744073709551615 was read as -1",
         {{"scenes/arrows_wrapped.json", R"({"objects": [{"name": "scoreManager", "components": [)"
                                         R"({"class": "_ArrowBassedScore", "noOfArrows": 18446744073709551615}]}]})"}},
         "arrows_wrapped",
         "scenes/arrows_wrapped.json:1:85",
         R"(component "_ArrowBassedScore", field "noOfArrows": expected a whole number from 0 to 1000)"},
        {"\"noOfArrows\": 2147483647 overflowed the coin award",
         {{"scenes/arrows_most.json", R"({"objects": [{"name": "scoreManager", "components": [)"
                                      R"({"class": "_RapidScore", "noOfArrows": 2147483647}]}]})"}},
         "arrows_most",
         "scenes/arrows_most.json:1:79",
         R"(component "_RapidScore", field "noOfArrows": expected a whole number from 0 to 1000)"},
        {"a 10 MB value was echoed in full",
         {{"scenes/long_key.json", R"({"objects": [{"name": "A", ")" + std::string(10000000, 'k') + R"(": 1}]})"}},
         "long_key",
         "scenes/long_key.json:1:28",
         R"(object "A": unknown key ")" + std::string(kMostEchoed, 'k') + R"(..." (10000000 bytes))"},
        {"a NUL byte ended the text early, and the error finder never ended",
         {{"scenes/nul.json", std::string(R"({"objects": [{"name": "A"}]})") + '\0' + R"({"objects": [)"}},
         "nul",
         "scenes/nul.json:1:29",
         "not valid JSON: a NUL byte"},
    };
    // Four of the next template in each, twelve deep: 16 million objects.
    std::string fanOut = R"({"templates": {)";
    // Level 11 names "fan_12", the leaf added after the loop. Expanded, the last level alone has
    // 4^12 = 16,777,216 objects, though the text stays small because each template is written
    // once. The chain is 13 templates long, within the limit of 16, so the count of objects has to
    // stop it.
    for (int level = 0; level < 12; ++level) {
        const std::string child = R"({"template": "fan_)" + std::to_string(level + 1) + R"("})";
        // Every entry ends in a comma, so the text is valid only once the leaf is added behind the
        // loop.
        fanOut += R"("fan_)" + std::to_string(level) + R"(": {"name": "F", "children": [)" + child + ", " + child +
                  ", " + child + ", " + child + "]}, ";
    }
    fanOut += R"("fan_12": {"name": "Leaf"}}, "objects": [{"template": "fan_0"}]})";
    // Each within the one before through a child, forty deep.
    std::string chain = R"({"templates": {)";
    // One child per template gives only 41 objects in all, within both the 64 deep and the 20,000
    // in number. Only the depth of templates, 41 against 16, can be what the loader objects to.
    for (int level = 0; level < 40; ++level)
        chain += R"("chain_)" + std::to_string(level) + R"(": {"name": "C", "children": [{"template": "chain_)" +
                 std::to_string(level + 1) + R"("}]}, )";
    chain += R"("chain_40": {"name": "End"}}, "objects": [{"template": "chain_0"}]})";
    // The expected text stops after two steps of the path, so the row doesn't fix how much of a
    // long chain the message shows.
    rows.push_back(
        {"the template depth was counted afresh for every child, so a chain of them went as deep as it was long",
         {{"scenes/template_chain.json", chain}},
         "template_chain",
         "scenes/template_chain.json:1:",
         "templates within templates more than 16 deep: chain_0 -> chain_1 -> "});
    // A template of 21,000 parts, and an instance that overrides each one.
    std::string parts;
    std::string overrides;
    // `i` is zero only for the first entry, which therefore gets no comma before it. Parts and
    // overrides use the same names, p0 to p20999, so each override has a part to find.
    for (int i = 0; i < 21000; ++i) {
        parts += (i ? R"(, {"name": "p)" : R"({"name": "p)") + std::to_string(i) + R"("})";
        overrides += (i ? R"(, "p)" : R"("p)") + std::to_string(i) + R"(": {"active": false})";
    }
    // 21,000 parts are over the limit of 20,000 objects, so the loader must give up before it
    // matches the overrides one by one.
    rows.push_back({"each of 21,000 overrides looked for its part among 21,000, copying every name: minutes",
                    {{"scenes/many_overrides.json", R"({"templates": {"t": {"name": "T", "children": [)" + parts +
                                                        R"(]}}, "objects": [{"template": "t", "overrides": {)" +
                                                        overrides + "}}]}"}},
                    "many_overrides",
                    "scenes/many_overrides.json:1:",
                    "objects[0]: more than 20000 objects, templates expanded"});  // found at the overrides
    // 20,000 repeats and the one closing the list make 20,001 paths, one more than allowed. The
    // scene has just three objects, so the limit on objects can't answer in place of the one on
    // paths.
    rows.push_back(
        {"a list naming the last of 19,990 objects 300,000 times took more than three minutes, each path "
         "looked for among them all",
         {{"scenes/many_paths.json", R"({"objects": [{"name": "r0"}, {"name": "r1"}, {"name": "L", "components": [)"
                                     R"({"class": "targetLevelLockUnlock", "levelList": [)" +
                                         repeat(R"("r1", )", 20000) + R"("r1"]}]}]})"}},
         "many_paths",
         "scenes/many_paths.json:1:",
         R"(field "levelList": more than 20000 paths to objects, templates expanded)"});
    rows.push_back({"four-way template fan-out twelve levels deep ran for minutes and gigabytes",
                    {{"scenes/fan_out.json", fanOut}},
                    "fan_out",
                    "scenes/fan_out.json:1:",
                    "more than 20000 objects, templates expanded"});
    // Long enough that an echo in full would stand out, yet far below the 16 MiB a scene file may
    // have, so the loader gets to the value itself and not just to the size of the file.
    constexpr size_t kLong = 1000000;
    std::string manyStates;
    // The names run from s1 to s30000 and the row adds "s0" behind them. As that is the default
    // state, a search by name would have to pass all the others first.
    for (int i = 1; i <= 30000; ++i) manyStates += R"({"name": "s)" + std::to_string(i) + R"(", "length": 1}, )";
    // Rows about an animation need a scene with an Animator to get it loaded, but the error has to
    // name the animation file. In the repeats row 4,001 notes alone are within 4,096 voices; times
    // 1,000 they are 4,001,000, so the error belongs to "repeat". In the long voices row ten
    // layers of 60 s make 600 s, half of what is allowed, so the envelopes must count as well. The
    // second line of the huge_time script is the bad one, hence place 2:6.
    const std::vector<Row> more = {
        {"a long component class was echoed in full",
         {{"scenes/long_class.json", sceneWith(R"({"class": ")" + std::string(kLong, 'c') + R"("})")}},
         "long_class",
         "scenes/long_class.json:1:44",
         "unknown component class " + echoed('c', kLong)},
        {"a long field name was echoed in full",
         {{"scenes/long_field.json", sceneWith(R"({"class": "Camera", ")" + std::string(kLong, 'f') + R"(": 1})")}},
         "long_field",
         "scenes/long_field.json:1:",
         "unknown field " + echoed('f', kLong)},
        {"a long path to an object was echoed in full",
         {{"scenes/long_path.json",
           sceneWith(R"({"class": "Button", "target": ")" + std::string(kLong, 'p') + R"("})")}},
         "long_path",
         "scenes/long_path.json:1:",
         "there is no object at " + echoed('p', kLong)},
        {"a long operation of a button was echoed in full",
         {{"scenes/long_operation.json",
           sceneWith(R"({"class": "Button", "operation": ")" + std::string(kLong, 'o') + R"("})")}},
         "long_operation",
         "scenes/long_operation.json:1:",
         "offers the operation " + echoed('o', kLong)},
        {"\"count\": 2147483647 made a burst of particles take every byte of memory",
         {{"scenes/particle_count.json", sceneWith(R"({"class": "ParticleEffect", "count": 2147483647})")}},
         "particle_count",
         "scenes/particle_count.json:1:",
         R"(component "ParticleEffect", field "count": expected a whole number from 0 to 1000)"},
        {"\"rate\": 1e38 with a long lifetime let a stream of particles grow without end",
         {{"scenes/particle_rate.json",
           sceneWith(R"({"class": "ParticleEffect", "loop": true, "rate": 1e38, "lifetime": 1e30})")}},
         "particle_rate",
         "scenes/particle_rate.json:1:",
         R"(field "rate": expected a number from 0 to 1000)"},
        {"a looping state of 1e-30 s with an event hung the frame, firing it without end",
         {{"animations/tiny_loop.json",
           animationWith(R"({"name": "A", "length": 1e-30, "loop": true, "events": [{"time": 0, "operation": "o"}]})")},
          {"scenes/tiny_loop.json", sceneWith(R"({"class": "Animator", "controller": "tiny_loop"})")}},
         "tiny_loop",
         "animations/tiny_loop.json:1:",
         "states[0].length: must be at least 0.01 seconds, not 1e-30"},
        {"a looping state sped up 1e30 times hung the frame the same way",
         {{"animations/fast_loop.json", animationWith(R"({"name": "A", "length": 1, "loop": true, "speed": 1e30})")},
          {"scenes/fast_loop.json", sceneWith(R"({"class": "Animator", "controller": "fast_loop"})")}},
         "fast_loop",
         "animations/fast_loop.json:1:",
         "states[0].speed: must be from 0 to 100, not 1e+30"},
        {"an Animator sped up 1e30 times hung the frame the same way",
         {{"scenes/fast_animator.json", sceneWith(R"({"class": "Animator", "controller": "bow", "speed": 1e30})")}},
         "fast_animator",
         "scenes/fast_animator.json:1:",
         R"(field "speed": expected a number from 0 to 100)"},
        {"slow motion of 1e30 never ended its frame, owing physics steps without end",
         {{"scenes/fast_time.json", sceneWith(R"({"class": "_UltraSlowMotionEffect", "SlowMo": 1e30})")}},
         "fast_time",
         "scenes/fast_time.json:1:",
         R"(component "_UltraSlowMotionEffect", field "SlowMo": expected a number from 0 to 100)"},
        {"a long state name was echoed in full",
         {{"animations/long_state.json",
           R"({"default": ")" + std::string(kLong, 's') + R"(", "states": [{"name": "A", "length": 1}]})"},
          {"scenes/long_state.json", sceneWith(R"({"class": "Animator", "controller": "long_state"})")}},
         "long_state",
         "animations/long_state.json:1:",
         "default: no state named " + echoed('s', kLong)},
        {"thirty thousand states took half a billion name comparisons, each looked for among all before it",
         {{"animations/many_states.json",
           R"({"default": "s0", "states": [)" + manyStates + R"({"name": "s0", "length": 1}]})"},
          {"scenes/many_states.json", sceneWith(R"({"class": "Animator", "controller": "many_states"})")}},
         "many_states",
         "animations/many_states.json:1:",
         "states: more than 256 states"},
        {"a long note name was echoed in full",
         {{"audio/long_note.json", soundWith(R"({"wave": "sine", "notes": [")" + std::string(kLong, 'C') + R"("]})")}},
         "audio/long_note.json",
         "audio/long_note.json:1:",
         "bad note name " + echoed('C', kLong),
         Reader::Sound},
        {"a chord of a million notes took gigabytes and minutes to make",
         {{"audio/big_chord.json", soundWith(R"({"wave": "sine", "notes": ["C4)" + repeat("+C4", 1000000) + R"("]})")}},
         "audio/big_chord.json",
         "audio/big_chord.json:1:",
         "layers[0].notes[0]: more than 4096 voices in the clip",
         Reader::Sound},
        {"a thousand repeats of ten thousand short notes took gigabytes",
         {{"audio/many_repeats.json", soundWith(R"({"wave": "sine", "repeat": 1000, "notes": [)" +
                                                repeat(R"("C4:0.0001", )", 4000) + R"("C4:0.0001"]})")}},
         "audio/many_repeats.json",
         "audio/many_repeats.json:1:",
         "layers[0].repeat: more than 4096 voices in the clip",
         Reader::Sound},
        {"a thousand noise layers held a minute each took minutes to make",
         {{"audio/many_layers.json", soundWith(repeat(R"({"wave": "noise"}, )", 999) + R"({"wave": "noise"})")}},
         "audio/many_layers.json",
         "audio/many_layers.json:1:",
         "layers: more than 64 layers",
         Reader::Sound},
        {"long voices in every layer took minutes to make",
         {{"audio/long_voices.json",
           R"({"length": 60, "layers": [)" +
               repeat(R"({"wave": "noise", "envelope": {"attack": 60, "decay": 60, "release": 60}}, )", 9) +
               R"({"wave": "noise"}]})"}},
         "audio/long_voices.json",
         "audio/long_voices.json:1:",
         "layers: voices sounding more than 1200 s in all",
         Reader::Sound},
        {"ten thousand harmonics, summed for every sample of every voice, took minutes",
         {{"audio/many_harmonics.json",
           soundWith(R"({"wave": "sine", "freq": 1, "harmonics": [)" + repeat("1, ", 9999) + "1]}")}},
         "audio/many_harmonics.json",
         "audio/many_harmonics.json:1:",
         "layers[0].harmonics: must be an array of 1 to 64 amplitudes",
         Reader::Sound},
        {"1e400 in an input script aborted the replay",
         {{"input/huge_time.jsonl", "{\"t\":0,\"pointer\":\"up\"}\n{\"t\":1e400,\"pointer\":\"up\"}\n"}},
         "input/huge_time.jsonl",
         "input/huge_time.jsonl:2:6",
         "the number 1e400 is too large",
         Reader::InputScript},
        {"a long key in an input script was echoed in full",
         {{"input/long_key.jsonl", R"({"t":0,"pointer":"up",")" + std::string(kLong, 'k') + R"(":1})"}},
         "input/long_key.jsonl",
         "input/long_key.jsonl:1:23",
         "unknown key " + echoed('k', kLong),
         Reader::InputScript},
        {"a pointer beyond a float in an input script was written back as null",
         {{"input/far_pointer.jsonl", R"({"t":0,"pointer":"down","x":1e300,"y":0})"}},
         "input/far_pointer.jsonl",
         "input/far_pointer.jsonl:1:25",
         R"("x" must be from -1000000 to 1000000 pixels)",
         Reader::InputScript},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    // Objects at one spot, each carrying `component`.
    const auto pile = [](size_t count, std::string_view component) {
        // Names count from P0, so the number in a name is also how many objects come before it.
        // With a limit of 512, P0 to P511 fit and P512 is the first one refused.
        std::string objects;
        for (size_t i = 0; i < count; ++i)
            objects += (i ? ", " : "") + std::string(R"({"name": "P)") + std::to_string(i) + R"(", "components": [)" +
                       std::string(component) + "]}";
        return R"({"objects": [)" + objects + "]}";
    };
    // 2,000 objects are well under the 20,000 a scene may expand to, so the limit on bodies is the
    // one that answers.
    rows.push_back({"2000 bodies piled on one spot took 5 GB",
                    {{"scenes/bodies.json", pile(2000, R"({"class": "RigidBody"}, {"class": "Collider"})")}},
                    "bodies",
                    "scenes/bodies.json:1:",
                    R"(object "P512", component "RigidBody": the scene holds more than 512 rigid bodies, the most a )"
                    "scene may hold"});
    // 19,000 is kept just under the limit of 20,000 objects for the same reason, and a count of 1
    // is valid for each effect. P256 is the 257th.
    rows.push_back({"19,000 particle effects took 4.8 GB",
                    {{"scenes/effects.json", pile(19000, R"({"class": "ParticleEffect", "count": 1})")}},
                    "effects",
                    "scenes/effects.json:1:",
                    R"(object "P256", component "ParticleEffect": the scene holds more than 256 particle effects)"});
    rows.push_back({"a thousand sound sources were each mixed in every block of sound",
                    {{"scenes/sources.json", pile(1000, R"({"class": "SoundSource"})")}},
                    "sources",
                    "scenes/sources.json:1:",
                    R"(object "P512", component "SoundSource": the scene holds more than 512 sound sources)"});
    // Each value passes on its own: the length is the smallest allowed and both speeds are the
    // largest. Only their product, 100 * 100 = 10,000, is over 100. The error names the scene and
    // not the animation, since the Animator's speed is where the two meet.
    rows.push_back(
        {"an Animator speed of 100 times a state speed of 100 fired 4.3 million events a frame",
         {{"animations/fast_product.json",
           animationWith(
               R"({"name": "A", "length": 0.01, "loop": true, "speed": 100, "events": [{"time": 0, "operation": "o"}]})")},
          {"scenes/fast_product.json",
           sceneWith(R"({"class": "Animator", "controller": "fast_product", "speed": 100})")}},
         "fast_product",
         "scenes/fast_product.json:1:",
         R"(field "speed": 100 times the speed 100 of state "A" plays it 10000 times as fast, more than 100)"});
    // With no file to name, the error is expected to give the scenes folder. The checker can't
    // come across this row, so the second test leaves it out.
    rows.push_back({"a long name of a scene to load, no file of its own, was echoed in full",
                    {},
                    std::string(kLong, 'n'),
                    "scenes",
                    "cannot load scene " + echoed('n', kLong) + ": there is no such scene in "});
    // 50,000,000 bytes are over 16 MiB, which is 16,777,216. The expected place is the file alone,
    // without line or column, because the size is what is wrong and not a spot in the text.
    rows.push_back({"a 50 MB value was echoed in full",
                    {{"scenes/fifty_mb.json", R"({"objects": [{"name": ")" + std::string(50000000, 'a') + R"("}]})"}},
                    "fifty_mb",
                    "scenes/fifty_mb.json",
                    "larger than 16 MiB, the most a scene file may be"});
    return rows;
}

// The folder is written once for the whole suite, as the files run to many megabytes. Both tests
// only read it, so they can run in either order or alone.
class HostileFiles : public GameFixture {
protected:
    // One data folder holds every row's files, and a scene that plays.
    static void SetUpTestSuite() {
        folder_ = tempFile("hostile");
        // This also makes the data folder itself. The folders have to exist before the files are
        // written, because an ofstream doesn't create them.
        fs::create_directories(folder_ + "/scenes");
        for (const char* kind : {"templates", "animations", "audio", "input"})
            fs::create_directories(folder_ + "/" + kind);
        // The shipped bow, a sound controller for the Animator whose own speed is at fault.
        fs::copy_file(std::string(TOVAL_SOURCE_DIR) + "/data/animations/bow.json", folder_ + "/animations/bow.json");
        // The one scene with nothing wrong. The first test keeps it running while the bad ones are
        // loaded, and the second expects the checker not to mention it.
        std::ofstream(folder_ + "/scenes/playing.json") << R"({"objects": [{"name": "Running"}]})";
        // Binary mode keeps the NUL byte and the line ends as the row gives them. Each stream is a
        // temporary, so its file is complete and closed before the next one is opened.
        for (const Row& row : rows())
            for (const auto& [path, text] : row.files) std::ofstream(folder_ + "/" + path, std::ios::binary) << text;
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    inline static std::string folder_;
};

// Every reader's messages end up in `errors`, and one check at the end serves them all. The scene
// rows go through a running engine, the others call their loader directly.
TEST_F(HostileFiles, EachIsAnErrorWithFilePlaceAndProblemAndTheGameGoesOn) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.fault);
        std::vector<std::string> errors;
        std::string error;
        if (row.reader == Reader::Settings) {
            EXPECT_FALSE(Settings::load(folder_ + "/" + row.scene, error));
            errors.push_back(error);
        } else if (row.reader == Reader::InputScript) {
            EXPECT_FALSE(InputScript::load(folder_ + "/" + row.scene, error));
            errors.push_back(error);
        } else if (row.reader == Reader::Sound) {
            // A new library for each row, so the lookup below can't find a clip left by an earlier
            // one.
            ClipLibrary clips;
            const std::string path = folder_ + "/" + row.scene;
            std::ifstream file(path, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            // One sound may give several errors; all are kept, and one of them has to be the
            // row's.
            for (const DataError& problem : clips.loadText(path, text)) errors.push_back(problem.message());
            // A rejected sound must not be stored either. Clips are looked up by file name without
            // folder or ending: "audio/long_note.json" is "long_note".
            EXPECT_EQ(clips.find(fs::path(row.scene).stem().string()), nullptr);
        } else {
            makeEngine(folder_);
            // Without a playing scene the checks after it mean nothing. A failure here leaves the
            // whole test, not just this row.
            ASSERT_TRUE(engine().loadSceneNow("playing"));
            // The load is only requested here; the frame that follows gives the engine the chance
            // to carry it out, and so has to come before the checks.
            engine().loadScene(row.scene);
            frames(1);
            EXPECT_EQ(engine().activeSceneName(), "playing");
            // The name of the active scene alone wouldn't show that its objects survived the
            // failed load, so one of them is looked up too.
            EXPECT_NE(engine().find("Running"), nullptr);
            errors = linesStartingWith("error: ");
        }
        const std::string expected = folder_ + "/" + row.errorFile;
        bool found = false;
        for (const std::string& line : errors) {
            // File and problem must be on the same line: two separate errors that each have one
            // half don't count.
            found = found || (line.find(expected) != std::string::npos && line.find(row.problem) != std::string::npos);
            // Holds for every line, not only the one looked for, so that no other message repeats
            // a huge value. The printed text is cut as well, or a failure would itself write out
            // megabytes.
            EXPECT_LT(line.size(), 600u) << line.substr(0, 600);
        }
        EXPECT_TRUE(found) << "expected " << expected << " ... " << row.problem << "\ngot:\n"
                           << ::testing::PrintToString(errors).substr(0, 2000);
    }
}

// The checker goes through every file, also past those that used to crash it.
TEST_F(HostileFiles, ScenesCheckNamesEveryOne) {
    // Runs the real program in a process of its own, so a crash shows up as a failed check and
    // doesn't take the tests down. Errors and normal output are joined into one stream.
    FILE* pipe = popen((std::string(TOVAL_BINARY) + " scenes check --data " + folder_ + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Status 1 stands for a check that ran to its end and found errors. A program killed by a
    // signal doesn't give 1, so a crash can't pass for that. The output is read to its end first,
    // so the program is never left waiting on a full pipe.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    for (const Row& row : rows()) {
        // Input scripts aren't among the kinds the checker counts in its summary, and a row
        // without files leaves it nothing to find.
        if (row.reader != Reader::InputScript && !row.files.empty()) {
            EXPECT_NE(output.find(row.problem), std::string::npos) << row.fault << "\n" << output.substr(0, 4000);
        }
    }
    EXPECT_EQ(output.find("playing.json"), std::string::npos) << output.substr(0, 4000);
    // The rows write 32 scenes, and "playing" is the 33rd; they write 5 animations, and the copied
    // bow is the 6th. The 3 templates are loop_a, loop_b and heavy. These totals show that no file
    // was passed over, and they must be raised with every file a new row adds.
    EXPECT_NE(output.find("33 scenes, 3 templates, 6 animations, 6 sounds and the settings checked, "),
              std::string::npos)
        << output.substr(output.size() > 300 ? output.size() - 300 : 0);
}

}  // namespace
}  // namespace toval::test
