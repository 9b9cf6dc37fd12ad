#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/json_file.h"
#include "support/json_events.h"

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

// The quick reader either gives up, leaving the text to nlohmann's parser, or makes exactly nlohmann's calls.
TEST(JsonFile, TheQuickReaderMakesNlohmannsCallsOrGivesUp) {
    struct Case {
        std::string text;
        bool quick;  // the quick reader takes it
    };
    const Case cases[] = {
        {R"({"a": [1, -2, 0, -0, 2.5, -0.0, 1e3, 1E-3, 1.5e+2, true, false, null], "b": {}, "c": []})", true},
        {"18446744073709551615", true},
        {"[18446744073709551616, -9223372036854775808, -9223372036854775809]", true},
        {"[0.1, 5e-324, 1.7976931348623157e308, 123456789012345678901234567890]", true},
        {R"("esc \" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u20ac \ud83d\ude00 \u0000")", true},
        {"\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xf4\x8f\xbf\xbf\"", true},
        {"// note\n/* a\n * b */ { /**/\"k\" /* c */ : // d\r 1 /***/ } // end", true},
        {" \t\r\n[ ]\n", true},
        {"{\"a\": 1, \"a\": 2}", true},  // a key twice is the document builder's to find
        // Wrong or not certain: all nlohmann's.
        {"", false},
        {"{\"a\": 1,}", false},
        {"[1 2]", false},
        {"[01]", false},
        {"[-]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[1e400]", false},
        {"[1e-400]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"truex", false},
        {"{} {}", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"\"\\x\"", false},
        {"\"\\u12\"", false},
        {"\"\\udc00\"", false},
        {"\"\\ud800\"", false},
        {"\"\\ud800\\u0041\"", false},
        {"\"tab\there\"", false},
        {"\"\xc0\xaf\"", false},
        {"\"\xe0\x80\xaf\"", false},
        {"\"\xed\xa0\x80\"", false},
        {"\"\xf4\x90\x80\x80\"", false},
        {"\"\xf5\x80\x80\x80\"", false},
        {"\"\x80\"", false},
        {"\"\xc3\"", false},
        {"\"open", false},
        {"[1, 2", false},
        {"/* open", false},
        {"/ 1", false},
        {"1 /", false},
        {"\xef\xbb\xbf{}", false},  // a byte-order mark
        {std::string(600, '[') + std::string(600, ']'), false},
    };
    for (const Case& c : cases) {
        const JsonVerdicts verdicts = readBothWays(c.text);
        EXPECT_EQ(verdicts.quickTook, c.quick) << c.text;
        if (verdicts.quickTook) {
            EXPECT_TRUE(verdicts.nlohmannTook) << c.text;
            EXPECT_TRUE(verdicts.sameCalls) << c.text;
        }
    }
}

// Every file the game ships goes the quick way, and comes out as nlohmann reads it.
TEST(JsonFile, TheQuickReaderTakesEveryShippedFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TOVAL_SOURCE_DIR) + "/data")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const JsonVerdicts verdicts = readBothWays(text.str());
        EXPECT_TRUE(verdicts.quickTook && verdicts.sameCalls) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace toval
