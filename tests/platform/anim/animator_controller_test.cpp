/*
 * Checks how AnimatorController turns JSON into states, transitions and triggers, and how it words
 * its refusals. The first tests load good controllers through test::loadController and read back
 * what optional keys become when given or left out. One test goes through JsonFile, whose errors
 * carry a line and column. The rest is a table: each row pairs a small JSON text with one fault
 * and the exact message expected, and one parameterised test body runs each row. The messages are
 * compared in full, so rewording one in the loader means changing its row here.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "anim_test_data.h"
#include "platform/anim/animator_controller.h"
#include "platform/data/json_file.h"

namespace toval {
namespace {

// The bow leaves out every optional state setting, so this also pins the defaults: no loop, speed
// 1, and no track where the file names none.
TEST(AnimatorControllerTest, LoadsTheBow) {
    auto bow = test::loadController(test::kBowController);
    // An ASSERT rather than an EXPECT, because loadController only records a failure and still
    // returns its pointer; going on with null would crash the test program.
    ASSERT_NE(bow, nullptr);
    ASSERT_EQ(bow->states().size(), 2u);
    // The default state is kept as an index into states(), not as a name, so it is turned back
    // into a name for the comparison.
    EXPECT_EQ(bow->states()[bow->defaultState()].name, "Idle");

    // The reference points into the controller, so it is good only while the shared pointer above
    // keeps that controller alive.
    const AnimState& pull = bow->states()[*bow->findState("BowString")];
    EXPECT_FLOAT_EQ(pull.length, 0.5f);
    EXPECT_FALSE(pull.loop);
    EXPECT_FLOAT_EQ(pull.speed, 1.0f);
    ASSERT_TRUE(pull.position.has_value());
    EXPECT_EQ(pull.position->keys.size(), 2u);
    // BowString has position and rotation keys but no scale. An absent track stays an empty
    // optional instead of becoming a track of some neutral value, which lets a player leave that
    // part of the object alone.
    EXPECT_FALSE(pull.scale.has_value());

    // The size is asserted before [0] and [1] are read below. Transitions keep the order of the
    // file, which matters because an earlier one wins when several could fire.
    ASSERT_EQ(bow->transitions().size(), 2u);
    const AnimTransition& shoot = bow->transitions()[0];
    // Both ends of a transition are resolved to state indices at load time, so they are compared
    // with what findState gives for the names.
    EXPECT_EQ(shoot.from, *bow->findState("Idle"));
    EXPECT_EQ(shoot.to, *bow->findState("BowString"));
    ASSERT_TRUE(shoot.trigger.has_value());
    // A transition holds an index into triggers(), and the name is stored there. Following the
    // index proves that it leads back to the word used in the file.
    EXPECT_EQ(bow->triggers()[*shoot.trigger], "hitTrigger");
    EXPECT_EQ(bow->findTrigger("backTrigger"), bow->transitions()[1].trigger);
    // "any" is a word for the from side of a transition, not a state, so looking it up finds
    // nothing.
    EXPECT_FALSE(bow->findState("any").has_value());
}

// Covers what the bow leaves out: speed, loop, events, onEnd and transitions from any state.
TEST(AnimatorControllerTest, ReadsOptionalPartsAndSortsEvents) {
    auto controller = test::loadController(R"({
      "default": "Fall",
      "states": [
        { "name": "Fall", "length": 2, "speed": 0.5,
          "events": [ { "time": 1.5, "operation": "onLand" }, { "time": 0, "operation": "onTrip" } ] },
        { "name": "Lie", "length": 1, "loop": true }
      ],
      "transitions": [
        { "from": "Fall", "to": "Lie", "onEnd": true },
        { "from": "any", "to": "Fall", "trigger": "trip" },
        { "from": "Lie", "to": "Fall", "trigger": "trip" }
      ]
    })");
    ASSERT_NE(controller, nullptr);
    const AnimState& fall = controller->states()[0];
    EXPECT_FLOAT_EQ(fall.speed, 0.5f);
    ASSERT_EQ(fall.events.size(), 2u);
    // The file lists onLand at 1.5 before onTrip at 0; after loading they stand in order of time,
    // so index 0 is onTrip.
    EXPECT_EQ(fall.events[0].operation, "onTrip");
    EXPECT_EQ(fall.events[1].operation, "onLand");
    EXPECT_TRUE(controller->states()[1].loop);

    // An onEnd transition is told apart by its empty trigger.
    EXPECT_FALSE(controller->transitions()[0].trigger.has_value());
    // kFromAny stands in the place of a state index, so code that uses from as an index must test
    // for it first.
    EXPECT_EQ(controller->transitions()[1].from, AnimTransition::kFromAny);
    EXPECT_EQ(controller->triggers().size(), 1u) << "a trigger used twice is listed once";
    // Both transitions name "trip", so they share one index. Setting that trigger once can then
    // serve whichever of them applies.
    EXPECT_EQ(controller->transitions()[1].trigger, controller->transitions()[2].trigger);
}

// The second line of the text begins with a space, which puts the opening quote of "length" in
// column 27 and its value -1 in column 37. The expected 2:27 therefore shows that the position is
// that of the key, not of the value.
TEST(AnimatorControllerTest, AFileNamesTheLineAndColumnOfItsProblem) {
    DataError error;
    const auto file =
        JsonFile::parse("{\"default\": \"A\",\n \"states\": [{\"name\": \"A\", \"length\": -1}]}", "bow.json", error);
    // The file is dereferenced on the next line, so the test has to stop here if parsing failed.
    ASSERT_TRUE(file) << error.message();
    EXPECT_EQ(AnimatorController::fromFile(*file).error,
              "bow.json:2:27: states[0].length: must be at least 0.01 seconds, not -1");
}

// One row of the table. The members are plain pointers, filled from string literals that live as
// long as the program.
struct BrokenCase {
    // Becomes the test's name once characters other than letters and digits are replaced by '_'.
    // Names must be unique within the suite, so two rows may not differ in punctuation alone.
    const char* what;
    // Must be well-formed JSON, since json::parse throws on a syntax error before the controller
    // loader is reached.
    const char* json;
    // The whole message, with the file name, the path to the faulty value and the problem.
    const char* message;
};

class BrokenControllerTest : public ::testing::TestWithParam<BrokenCase> {};

// Uses fromJson, which gets a parsed value and a file name but no text positions, so these
// messages have no line and column after "bow.json".
TEST_P(BrokenControllerTest, NamesThePlaceAndTheProblem) {
    auto result = AnimatorController::fromJson(nlohmann::json::parse(GetParam().json), "bow.json");
    EXPECT_FALSE(result.ok());
    // A failed load hands out no half-built controller: the error comes with a null pointer.
    EXPECT_EQ(result.controller, nullptr);
    EXPECT_EQ(result.error, GetParam().message);
}

// Indices in the messages count from 0, so a fault in the third state reads states[2]. Some rows
// also fix which check comes first: the state with "lenght" lacks "length" too, yet the unknown
// key is what gets reported. Limits are tried from the wrong side, such as an event at 1.25 in a
// state of length 1, and 1e300 fits the double that JSON parsing yields but not a float. "onEnd":
// false counts as no onEnd at all, so that transition still needs a trigger.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenControllerTest,
    ::testing::Values(
        BrokenCase{"not an object", R"([])", "bow.json: must be an object"},
        BrokenCase{"unknown top-level key",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}], "transition": []})",
                   "bow.json: transition: unknown key; known keys are default, states, transitions"},
        BrokenCase{"no default state", R"({"states": [{"name": "A", "length": 1}]})", "bow.json: missing \"default\""},
        BrokenCase{"default state unknown", R"({"default": "B", "states": [{"name": "A", "length": 1}]})",
                   "bow.json: default: no state named \"B\""},
        BrokenCase{"no states", R"({"default": "A"})", "bow.json: missing \"states\""},
        BrokenCase{"empty states", R"({"default": "A", "states": []})", "bow.json: states: needs at least one state"},
        BrokenCase{"state not an object", R"({"default": "A", "states": [{"name": "A", "length": 1}, "B"]})",
                   "bow.json: states[1]: must be an object"},
        BrokenCase{"unknown state key", R"({"default": "A", "states": [{"name": "A", "lenght": 1}]})",
                   "bow.json: states[0].lenght: unknown key; known keys are name, length, loop, speed, "
                   "events, keys"},
        BrokenCase{"state without a name", R"({"default": "A", "states": [{"length": 1}]})",
                   "bow.json: states[0]: missing \"name\""},
        BrokenCase{"empty state name", R"({"default": "A", "states": [{"name": "", "length": 1}]})",
                   "bow.json: states[0].name: must be a non-empty string"},
        BrokenCase{"state named any", R"({"default": "any", "states": [{"name": "any", "length": 1}]})",
                   "bow.json: states[0].name: \"any\" is kept for transitions from any state"},
        BrokenCase{"two states of one name",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
                   "bow.json: states[1].name: \"A\" is already the name of states[0]"},
        BrokenCase{"state without a length", R"({"default": "A", "states": [{"name": "A"}]})",
                   "bow.json: states[0]: missing \"length\""},
        BrokenCase{"negative length",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}, {"name": "B", "length": -0.5}]})",
                   "bow.json: states[1].length: must be at least 0.01 seconds, not -0.5"},
        BrokenCase{"zero length", R"({"default": "A", "states": [{"name": "A", "length": 0}]})",
                   "bow.json: states[0].length: must be at least 0.01 seconds, not 0"},
        BrokenCase{"length as text", R"({"default": "A", "states": [{"name": "A", "length": "1"}]})",
                   "bow.json: states[0].length: must be a number"},
        BrokenCase{"length beyond a float", R"({"default": "A", "states": [{"name": "A", "length": 1e300}]})",
                   "bow.json: states[0].length: is too large"},
        BrokenCase{"loop as a number", R"({"default": "A", "states": [{"name": "A", "length": 1, "loop": 1}]})",
                   "bow.json: states[0].loop: must be true or false"},
        BrokenCase{"negative speed", R"({"default": "A", "states": [{"name": "A", "length": 1, "speed": -1}]})",
                   "bow.json: states[0].speed: must be from 0 to 100, not -1"},
        BrokenCase{"event past the end",
                   R"({"default": "A", "states": [{"name": "A", "length": 1,
                       "events": [{"time": 0.5, "operation": "a"}, {"time": 1.25, "operation": "b"}]}]})",
                   "bow.json: states[0].events[1].time: 1.25 is past the state's length 1"},
        BrokenCase{"event without an operation",
                   R"({"default": "A", "states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]})",
                   "bow.json: states[0].events[0]: missing \"operation\""},
        BrokenCase{"unknown track",
                   R"({"default": "A", "states": [{"name": "A", "length": 1, "keys": {"colour": []}}]})",
                   "bow.json: states[0].keys.colour: unknown key; known keys are position, rotation, scale, parts"},
        BrokenCase{"empty track", R"({"default": "A", "states": [{"name": "A", "length": 1, "keys": {"scale": []}}]})",
                   "bow.json: states[0].keys.scale: needs at least one key"},
        BrokenCase{"keys out of order",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1},
                       {"name": "C", "length": 1, "keys": {"position": [
                         {"t": 0.3, "value": [0, 0, 0]}, {"t": 0.1, "value": [1, 0, 0]}]}}]})",
                   "bow.json: states[2].keys.position[1].t: 0.1 must be later than the previous key's 0.3"},
        BrokenCase{"key past the end",
                   R"({"default": "A", "states": [{"name": "A", "length": 0.5, "keys": {"rotation": [
                         {"t": 0, "value": [0, 0, 0]}, {"t": 0.7, "value": [1, 0, 0]}]}}]})",
                   "bow.json: states[0].keys.rotation[1].t: 0.7 is past the state's length 0.5"},
        BrokenCase{"key before the start",
                   R"({"default": "A", "states": [{"name": "A", "length": 1, "keys": {"rotation": [
                         {"t": -0.1, "value": [0, 0, 0]}]}}]})",
                   "bow.json: states[0].keys.rotation[0].t: -0.1 is before the start of the state"},
        BrokenCase{"key value of two numbers",
                   R"({"default": "A", "states": [{"name": "A", "length": 1, "keys": {"scale": [
                         {"t": 0, "value": [1, 1]}]}}]})",
                   "bow.json: states[0].keys.scale[0].value: must be an array of 3 numbers"},
        BrokenCase{"key value with text",
                   R"({"default": "A", "states": [{"name": "A", "length": 1, "keys": {"scale": [
                         {"t": 0, "value": [1, "1", 1]}]}}]})",
                   "bow.json: states[0].keys.scale[0].value[1]: must be a number"},
        BrokenCase{"key without a time",
                   R"({"default": "A", "states": [{"name": "A", "length": 1, "keys": {"scale": [
                         {"value": [1, 1, 1]}]}}]})",
                   "bow.json: states[0].keys.scale[0]: missing \"t\""},
        BrokenCase{"transitions not a list",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}], "transitions": {}})",
                   "bow.json: transitions: must be an array"},
        BrokenCase{"transition to an unknown state",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "A", "to": "Bow", "trigger": "t"}]})",
                   "bow.json: transitions[0].to: no state named \"Bow\""},
        BrokenCase{"transition from an unknown state",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "A", "to": "A", "trigger": "t"}, {"from": "Z", "to": "A", "trigger": "t"}]})",
                   "bow.json: transitions[1].from: no state named \"Z\""},
        BrokenCase{"transition without a from state",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"to": "A", "trigger": "t"}]})",
                   "bow.json: transitions[0]: missing \"from\""},
        BrokenCase{"transition with neither trigger nor onEnd",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "A", "to": "A", "onEnd": false}]})",
                   "bow.json: transitions[0]: needs a \"trigger\" or \"onEnd\": true"},
        BrokenCase{"transition with both trigger and onEnd",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "A", "to": "A", "trigger": "t", "onEnd": true}]})",
                   "bow.json: transitions[0]: give either \"trigger\" or \"onEnd\": true, not both"},
        BrokenCase{"onEnd from any state",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "any", "to": "A", "onEnd": true}]})",
                   "bow.json: transitions[0].from: an onEnd transition needs a named from state"},
        BrokenCase{"empty trigger name",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "A", "to": "A", "trigger": ""}]})",
                   "bow.json: transitions[0].trigger: must be a non-empty string"},
        BrokenCase{"unknown transition key",
                   R"({"default": "A", "states": [{"name": "A", "length": 1}],
                       "transitions": [{"from": "A", "to": "A", "trigger": "t", "exitTime": 0.9}]})",
                   "bow.json: transitions[0].exitTime: unknown key; known keys are from, to, trigger, onEnd"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, while the
        // descriptions have spaces.
        std::string name;
        // "negative length" becomes negative_length, and that is the name to give in a test filter
        // to run this row alone.
        for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(*c) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace toval
