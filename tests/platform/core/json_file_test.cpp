#include <gtest/gtest.h>

#include "platform/data/json_file.h"

namespace toval {
namespace {

std::string failure(const std::string& text) {
    DataError error;
    EXPECT_FALSE(JsonFile::parse(text, "f.json", error)) << text;
    return error.message();
}

TEST(JsonFile, ReadsCommentsAndKeepsNumbersAsTheyAre) {
    DataError error;
    const auto file = JsonFile::parse("// a note\n{\"a\": 1, /* inline */ \"b\": [2.5, -3, true, null], \"c\": \"x\"}",
                                      "f.json", error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_TRUE(file->value()["a"].is_number_integer());
    EXPECT_EQ(file->value()["b"][0], 2.5);
    EXPECT_EQ(file->value()["b"][1], -3);
    EXPECT_EQ(file->value()["c"], "x");
    EXPECT_EQ(file->value().dump(), R"({"a":1,"b":[2.5,-3,true,null],"c":"x"})");
}

// Bad text is an error naming the file, the line and column, and the problem; never an exception.
TEST(JsonFile, BadTextNamesFileLineAndColumn) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"{\"a\": 1,}", "f.json:1:9: not valid JSON: syntax error while parsing object key"},
        {"{\n  \"a\": \n}", "f.json:3:1: not valid JSON: syntax error while parsing value"},
        {"{\"speed\":\n   1e400}", "f.json:2:4: the number 1e400 is too large"},
        {"[1, -2e999]", "f.json:1:5: the number -2e999 is too large"},
        {"{\"a\": 1,\n \"a\": 2}", "f.json:2:2: a: this key is given twice"},
        {"", "f.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of input"},
        {"{} {}", "f.json:1:4: not valid JSON: syntax error"},
        // The parser would have taken the NUL byte for the end and dropped what follows.
        {std::string("{\"a\": 1}\n\0{", 11), "f.json:2:1: not valid JSON: a NUL byte"},
        // A "//" comment ends at a carriage return too, as the parser reads it.
        {"{\"a\": 1, // note\r \"a\": 2}", "f.json:1:19: a: this key is given twice"},
    };
    for (const Case& c : cases) {
        const std::string message = failure(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\n" << message;
    }
}

// A value a message repeats is cut to a readable length, whatever the file holds.
TEST(JsonFile, ErrorsRepeatNoMoreThanAReadableLength) {
    const std::string message = failure("[\"" + std::string(100000, 'x') + "\t\"]");
    EXPECT_NE(message.find("; last read: '\"" + std::string(kMostEchoed - 1, 'x') + "...'"), std::string::npos)
        << message.substr(0, 300);
    EXPECT_LT(message.size(), 300u);
    EXPECT_EQ(failure("[1" + std::string(100000, '0') + "]"),
              "f.json:1:2: the number 1" + std::string(kMostEchoed - 1, '0') + "... is too large");
    EXPECT_EQ(echo(std::string(100, 'k')), "\"" + std::string(kMostEchoed, 'k') + "...\" (100 bytes)");
    EXPECT_EQ(cut("\u00e9\u00e9", 3), "\u00e9...");  // never in the middle of a character
}

// Nesting deep enough to take the stack with it is refused where it goes too deep.
TEST(JsonFile, NestingPastTheLimitIsAnError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(failure("{\"a\": \"[{\",\n  \"b\": " + deep + "}"),
              "f.json:2:263: lists and objects nested more than 256 deep");
    DataError error;
    EXPECT_TRUE(JsonFile::parse(std::string(256, '[') + std::string(256, ']'), "f.json", error)) << error.message();
}

TEST(JsonFile, ErrorsAtAKeyPathCarryTheirLineAndColumn) {
    DataError error;
    const auto file = JsonFile::parse(R"({
  "states": [
    {"name": "Idle", "length": 1},
    /* a "quoted" note */ {"name": "Pull", "keys": {"position": [ {"t": 0}, {"t": "late"} ]}}
  ],
  "we\"ird": 2
})",
                                      "bow.json", error);
    ASSERT_TRUE(file) << error.message();
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"states[0].length", "bow.json:3:22: states[0].length: must be a number"},
        {"states[1]", "bow.json:4:27: states[1]: must be a number"},
        {"states[1].keys.position[1].t", "bow.json:4:78: states[1].keys.position[1].t: must be a number"},
        {"we\"ird", "bow.json:6:3: we\"ird: must be a number"},
        {"", "bow.json:1:1: must be a number"},
        {"states[7]", "bow.json: states[7]: must be a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(file->errorAt(c.path, "must be a number").message(), c.message);
}

TEST(JsonFile, AFileThatCannotBeReadSaysSo) {
    DataError error;
    EXPECT_FALSE(JsonFile::read("/nonexistent/settings.json", "settings file", error));
    EXPECT_EQ(error.message(), "/nonexistent/settings.json: cannot read the settings file");
    EXPECT_FALSE(JsonFile::read("/tmp", "scene file", error));
    EXPECT_EQ(error.message(), "/tmp: cannot read the scene file");
}

}  // namespace
}  // namespace toval
