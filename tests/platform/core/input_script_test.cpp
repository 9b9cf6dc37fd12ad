/*
 * Parses scripts of input events from text in memory, one JSON object a line, and checks the
 * events that come out or the error that names the file, line and column at fault. Events written
 * out as lines are parsed again and must come back equal. A last test drives Input by hand, where
 * beginFrame marks the start of each frame and decides how long a press or release is reported.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace toval {
namespace {

TEST(InputScript, ReadsEveryKindOfEventInTimeOrder) {
    std::string error;
    auto script = InputScript::parse(R"(// comment
{"t":1.0,"pointer":"down","x":640,"y":400}
{"t":0.5,"key":"back","state":"down"}

{"t":2.5,"pointer":"up"}
{"t":4,"press":"PlayBtn"}
{"t":5,"focus":false}
{"t":6,"pause":true})",
                                     "s.jsonl", error);
    ASSERT_TRUE(script) << error;
    // ASSERT, since the checks below index the list and a short one would be read past its end.
    ASSERT_EQ(script->events.size(), 6u);
    EXPECT_EQ(script->events[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(script->events[1].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(*script->events[1].position, Vec2(640, 400));
    EXPECT_EQ(script->events[1].line, 2);
    // A pointer "up" may leave out x and y; the position is then empty rather than (0, 0).
    EXPECT_FALSE(script->events[2].position);
    EXPECT_EQ(script->events[3].name, "PlayBtn");
    EXPECT_FALSE(script->events[4].flag);
    EXPECT_TRUE(script->events[5].flag);
}

TEST(InputScript, MalformedLinesNameTheirLineNumber) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // The two large numbers fail for different reasons: 1e400 is beyond a double and is refused as
    // a number, while 6.8e71 fits a double and is refused by the range of x.
    const Case cases[] = {
        {R"({"t":1,"pointer":"down","x":1,"y":2)", "not valid JSON"},
        {R"({"pointer":"up"})", "\"t\""},
        {R"({"t":-1,"pointer":"up"})", "\"t\""},
        {R"({"t":1,"pointer":"down"})", "needs \"x\" and \"y\""},
        {R"({"t":1,"pointer":"drag","x":1,"y":1})", "\"down\", \"move\" or \"up\""},
        {R"({"t":1,"key":"back"})", "\"state\""},
        {R"({"t":1,"key":"back","state":"down","pointer":"up"})", "exactly one of"},
        {R"({"t":1,"focus":"no"})", "true or false"},
        {R"({"t":1,"press":""})", "must name a control"},
        {R"({"t":1,"pointer":"up","z":3})", "unknown key \"z\""},
        {R"([1,2])", "one JSON object"},
        {R"({"t":1e400,"pointer":"up"})", "the number 1e400 is too large"},
        // Beyond a float, and so written back as null.
        {R"({"t":1,"pointer":"down","x":6.8e71,"y":400})", "\"x\" must be from -1000000 to 1000000 pixels"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = std::string("{\"t\":0,\"pointer\":\"up\"}\n\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::parse(text, "bad.jsonl", error)) << c.line;
        // rfind from position 0 finds the text only at the very start, so this is a "starts with"
        // check.
        EXPECT_EQ(error.rfind("bad.jsonl:3:", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST(InputScript, WrittenLinesReadBackAsTheSameEvents) {
    using Kind = InputEvent::Kind;
    // Listed in time order, because parse sorts and the loop below compares by index. The two
    // events at 0.5 differ in position, so they also show that equal times keep their written
    // order.
    const InputEvent events[] = {
        {.t = 0.1, .kind = Kind::PointerDown, .position = Vec2(640.5f, 359.25f)},
        {.t = 1.0 / 3.0, .kind = Kind::PointerMove, .position = Vec2(0.1f, 719.9f)},
        {.t = 0.5, .kind = Kind::PointerUp, .position = Vec2(650, 410)},
        {.t = 0.5, .kind = Kind::PointerUp},
        {.t = 2, .kind = Kind::KeyDown, .name = "back"},
        {.t = 2.1, .kind = Kind::KeyUp, .name = "w"},
        {.t = 3, .kind = Kind::Press, .name = "PlayBtn"},
        {.t = 4, .kind = Kind::Focus, .flag = false},
        {.t = 5, .kind = Kind::Pause, .flag = true},
    };
    std::string text;
    for (const InputEvent& event : events) text += InputScript::line(event) + "\n";
    std::string error;
    const auto script = InputScript::parse(text, "written.jsonl", error);
    ASSERT_TRUE(script) << error << "\n" << text;
    ASSERT_EQ(script->events.size(), std::size(events));
    for (size_t i = 0; i < std::size(events); ++i) {
        const InputEvent& read = script->events[i];
        // Compared exactly: 0.1 and 1/3 have no exact binary form, so line() must write enough
        // digits to get the same double back.
        EXPECT_EQ(read.t, events[i].t) << text;
        EXPECT_EQ(read.kind, events[i].kind) << text;
        EXPECT_EQ(read.position, events[i].position) << text;
        EXPECT_EQ(read.name, events[i].name) << text;
        EXPECT_EQ(read.flag, events[i].flag) << text;
    }
    EXPECT_EQ(InputScript::line(events[0]), R"({"t":0.1,"pointer":"down","x":640.5,"y":359.25})");
}

TEST(InputScript, AnErrorNamesTheColumnOfTheKeyAtFault) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Columns count from 1. In the first case two spaces and {"t":1, fill columns 1 to 9, so
    // "pointer" starts at 10. Text that ends too soon is reported one past its last character (35
    // characters, column 36), and a missing "t" at the object's opening brace.
    const Case cases[] = {
        {R"(  {"t":1,"pointer":"drag","x":1,"y":1})", "s.jsonl:2:10: \"pointer\" must be"},
        {R"({"t":1,"pointer":"up","z":3})", "s.jsonl:2:23: unknown key \"z\""},
        {R"({"t":1,"pointer":"down","x":1,"y":2)",
         "s.jsonl:2:36: not valid JSON: expected ',' or '}' after a member, not the end of the text"},
        {R"(  {"pointer":"up"})", "s.jsonl:2:3: \"t\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("// a note\n") + c.line, "s.jsonl", error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(Input, DownAndUpLastOneFrame) {
    Input input;
    input.beginFrame();
    input.pointerPress({10, 20});
    input.keyPress("w");
    EXPECT_TRUE(input.pointerDown() && input.pointerHeld() && input.keyDown("w") && input.keyHeld("w"));
    // A new frame clears what was just pressed but not what is held.
    input.beginFrame();
    EXPECT_FALSE(input.pointerDown() || input.keyDown("w"));
    EXPECT_TRUE(input.pointerHeld() && input.keyHeld("w"));
    // A release ends the hold at once, in the same frame, and "up" then lasts until the next
    // beginFrame.
    input.pointerRelease();
    input.keyRelease("w");
    EXPECT_TRUE(input.pointerUp() && input.keyUp("w"));
    EXPECT_FALSE(input.pointerHeld() || input.keyHeld("w"));
    input.beginFrame();
    EXPECT_FALSE(input.pointerUp() || input.keyUp("w") || input.keyHeld("s"));
}

}  // namespace
}  // namespace toval
