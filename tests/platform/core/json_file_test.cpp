/*
 * Gives texts to JsonFile and checks the value it reads, the exact message for bad text, and the
 * place errorAt finds for a key path. The same texts, and then the .json files under the data
 * folder, also go through readBothWays, which sets the result beside that of nlohmann's parser.
 * Messages are compared whole in most tests, so a change of wording or column in the reader shows
 * up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/json_file.h"
#include "support/json_both_ways.h"

namespace toval {
namespace {

// Returns the message of a parse that must fail. EXPECT is used because gtest's ASSERT macros only
// work in functions that return void; if the text is taken after all, the test fails here and the
// caller still gets a string to compare.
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
    // A number written without a point must stay an integer; as a double it would be dumped as 1.0
    // below.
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
    // A raw string, so the backslashes stand here just as they do in the message.
    const std::string escapes = R"(not an escape; a string's are \" \\ \/ \b \f \n \r \t and \uXXXX)";
    const Case cases[] = {
        {"", "f.json:1:1: not valid JSON: expected a value, not the end of the text"},
        {"{\n  \"a\": \n}", "f.json:3:1: not valid JSON: expected a value"},
        {"[1,]", "f.json:1:4: not valid JSON: expected a value"},
        {"{\"wave\": sine}", "f.json:1:10: not valid JSON: expected a value"},
        {"[tru]", "f.json:1:2: not valid JSON: expected a value"},
        {"{\"a\": 1,}", "f.json:1:9: not valid JSON: expected a key in double quotes"},
        {"{a: 1}", "f.json:1:2: not valid JSON: expected a key in double quotes"},
        {"{\"a\" 1}", "f.json:1:6: not valid JSON: expected ':' after the key"},
        {"{\"a\": 1\n \"b\": 2}", "f.json:2:2: not valid JSON: expected ',' or '}' after a member"},
        {"[1 2]", "f.json:1:4: not valid JSON: expected ',' or ']' after an item"},
        {"{\"a\": [1, 2", "f.json:1:12: not valid JSON: expected ',' or ']' after an item, not the end of the text"},
        {"{} {}", "f.json:1:4: not valid JSON: expected the end of the text after its value"},
        {"[-x]", "f.json:1:3: not valid JSON: expected a digit after '-'"},
        {"[1.]", "f.json:1:4: not valid JSON: expected a digit after the decimal point"},
        {"[1e+]", "f.json:1:5: not valid JSON: expected a digit in the exponent"},
        {"{\"speed\":\n   1e400}", "f.json:2:4: the number 1e400 is too large"},
        {"[1, -2e999]", "f.json:1:5: the number -2e999 is too large"},
        {"[1" + std::string(400, '0') + "]",
         "f.json:1:2: the number 1" + std::string(kMostEchoed - 1, '0') + "... is too large"},
        {"\"open", "f.json:1:1: not valid JSON: a string without its closing quote"},
        {"\"open\\", "f.json:1:1: not valid JSON: a string without its closing quote"},
        {"{\"name\": \"open,\n \"b\": 1}",
         "f.json:1:10: not valid JSON: a string without its closing quote on its line"},
        {"[\"a\tb\"]",
         "f.json:1:4: not valid JSON: a control character in a string; write it as an escape, such as \\t or \\u001f"},
        {"[\"\\x\"]", "f.json:1:3: not valid JSON: " + escapes},
        {"[\"\\u12\"]", "f.json:1:3: not valid JSON: \\u must be followed by four hexadecimal digits"},
        {"[\"\\udc00\"]",
         "f.json:1:3: not valid JSON: \\uDC00 to \\uDFFF is the second half of a pair, after \\uD800 to \\uDBFF"},
        {"[\"\\ud800\\u0041\"]",
         "f.json:1:3: not valid JSON: \\uD800 to \\uDBFF must be followed by \\uDC00 to \\uDFFF, its pair's second "
         "half"},
        {"[\"ok \xc3(\"]", "f.json:1:6: not valid JSON: a byte that is not UTF-8 text in a string"},
        {"{\"a\": 1} /* open", "f.json:1:10: not valid JSON: a comment /* without its closing */"},
        {"[1 / 2]", "f.json:1:4: not valid JSON: a '/' that starts no comment (// or /*)"},
        {"\xef\xbb{}",
         "f.json:1:1: not valid JSON: a broken byte-order mark: 0xEF at the start must be followed by 0xBB 0xBF"},
        {"\xef\xbb\xbf{\"a\": }", "f.json:1:10: not valid JSON: expected a value"},  // columns count bytes
        {"{\"a\": 1,\n \"a\": 2}", "f.json:2:2: a: this key is given twice"},
        {"{\"l\": [{}, {\"b\": {\"\\u0063\": 1, \"c\": 2}}]}", "f.json:1:32: l[1].b.c: this key is given twice"},
        // A "//" comment ends at a carriage return too, as nlohmann's parser reads it.
        {"{\"a\": 1, // note\r \"a\": 2}", "f.json:1:19: a: this key is given twice"},
        // nlohmann's parser would take a NUL byte for the end of the text and drop what follows.
        {std::string("{\"a\": 1}\n\0{", 11), "f.json:2:1: not valid JSON: a NUL byte"},
        {std::string("[\"a\0\"]", 6), "f.json:1:4: not valid JSON: a NUL byte"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

// A value a message repeats is cut to a readable length, whatever the file holds.
TEST(JsonFile, ErrorsRepeatNoMoreThanAReadableLength) {
    // The column is not cut, only what is repeated: the bracket and quote take columns 1 and 2,
    // the 100000 letters 3 to 100002, and the tab stands at 100003.
    EXPECT_EQ(failure("[\"" + std::string(100000, 'x') + "\t\"]"),
              "f.json:1:100003: not valid JSON: a control character in a string; write it as an escape, such as \\t or "
              "\\u001f");
    EXPECT_EQ(failure("[1" + std::string(100000, '0') + "]"),
              "f.json:1:2: the number 1" + std::string(kMostEchoed - 1, '0') + "... is too large");
    // The place is cut by a limit of its own, kMostPlace, while echoed values use kMostEchoed.
    EXPECT_EQ(failure("{\"" + std::string(100000, 'k') + "\": 1, \"" + std::string(100000, 'k') + "\": 2}"),
              "f.json:1:100009: " + std::string(kMostPlace, 'k') + "...: this key is given twice");
    // The dots go inside the quotes, and the full length follows so that the reader knows how much
    // was left out.
    EXPECT_EQ(echo(std::string(100, 'k')), "\"" + std::string(kMostEchoed, 'k') + "...\" (100 bytes)");
    // Each of these letters takes 2 bytes, so a limit of 3 falls inside the second one and the cut
    // moves back to 2 bytes.
    EXPECT_EQ(cut("\u00e9\u00e9", 3), "\u00e9...");  // never in the middle of a character
}

// Nesting deep enough to take the stack with it is refused where it goes too deep.
TEST(JsonFile, NestingPastTheLimitIsAnError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(failure("{\"a\": \"[{\",\n  \"b\": " + deep + "}"),
              "f.json:2:263: lists and objects nested more than 256 deep");
    DataError error;
    // Exactly 256 levels are still taken; the limit is the last depth allowed.
    EXPECT_TRUE(JsonFile::parse(std::string(256, '[') + std::string(256, ']'), "f.json", error)) << error.message();
}

TEST(JsonFile, ErrorsAtAKeyPathCarryTheirLineAndColumn) {
    DataError error;
    const auto file = JsonFile::parse(R"({
  "states": [
    {"name": "Idle", "length": 1},
    /* a "quoted" note */ {"name": "Pull", "keys": {"position": [ {"t": 0}, {"t": "late"} ]}}
  ],
  "we\"ird": 2,
  "\u00e9t\u00e9": [0, [1, 2]],
  "a.b": {"c": 1}, "a": {"b": {"c": 2}}
})",
                                      "bow.json", error);
    ASSERT_TRUE(file) << error.message();
    struct Case {
        const char* path;
        const char* message;
    };
    // A path that ends in a key gives the place of the key, not of its value; one that ends in an
    // index gives the place of the item. Thus "length" is at 3:22 and states[1] at its brace,
    // 4:27, past the comment. The empty path means the whole value and adds no path to the
    // message. A path that leads nowhere, such as an index past the end, [01] or .0, still gives
    // an error with file and path, just without line and column.
    const Case cases[] = {
        {"states[0].length", "bow.json:3:22: states[0].length: must be a number"},
        {"states[1]", "bow.json:4:27: states[1]: must be a number"},
        {"states[1].keys.position[1].t", "bow.json:4:78: states[1].keys.position[1].t: must be a number"},
        {"we\"ird", "bow.json:6:3: we\"ird: must be a number"},
        {"\u00e9t\u00e9[1][1]", "bow.json:7:28: \u00e9t\u00e9[1][1]: must be a number"},
        {"a.b.c", "bow.json:8:32: a.b.c: must be a number"},  // two values by that path: the last one
        {"", "bow.json:1:1: must be a number"},
        {"states[1].keys.position[2]", "bow.json: states[1].keys.position[2]: must be a number"},
        {"states[01]", "bow.json: states[01]: must be a number"},
        {"states.0", "bow.json: states.0: must be a number"},
        {"states[7]", "bow.json: states[7]: must be a number"},
    };
    // errorAt does not judge the value; it puts the place in front of whatever problem the caller
    // states.
    for (const Case& c : cases) EXPECT_EQ(file->errorAt(c.path, "must be a number").message(), c.message);
}

TEST(JsonFile, AFileThatCannotBeReadSaysSo) {
    DataError error;
    EXPECT_FALSE(JsonFile::read("/nonexistent/settings.json", "settings file", error));
    EXPECT_EQ(error.message(), "/nonexistent/settings.json: cannot read the settings file");
    // A folder exists but cannot be read as a file, so being there is not enough. The second
    // argument is the caller's word for the file and ends up in the message.
    EXPECT_FALSE(JsonFile::read("/tmp", "scene file", error));
    EXPECT_EQ(error.message(), "/tmp: cannot read the scene file");
}

// The reader takes what nlohmann's parser takes, to the same value, and refuses what it refuses, besides
// what the game does not allow.
TEST(JsonFile, ReadsWhatNlohmannReadsToTheSameValue) {
    // Takes and Refuses hold for both parsers. RefusesByOwnRule marks text that only JsonFile
    // turns down: a repeated key, or nesting past its limit.
    enum Verdict { Takes, Refuses, RefusesByOwnRule };
    struct Case {
        std::string text;
        Verdict verdict;
    };
    const Case cases[] = {
        {R"({"a": [1, -2, 0, -0, 2.5, -0.0, 1e3, 1E-3, 1.5e+2, true, false, null], "b": {}, "c": []})", Takes},
        {"18446744073709551615", Takes},
        {"[18446744073709551616, -9223372036854775808, -9223372036854775809]", Takes},
        {"[0.1, 5e-324, 1.7976931348623157e308, 123456789012345678901234567890]", Takes},
        // Too small for a double: zero, and the smallest double there is.
        {"[1e-400, -1e-400, 2e-324, 3e-324, 1e-320, 0.0000001e-317, 123456789e-400, 0e999999999999999999999]", Takes},
        {"[0.0000000001e315, 1000e-326, -0.0e-999999, 1.7976931348623158e308]", Takes},
        {R"("esc \" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u20ac \ud83d\ude00 \u0000 \uDBFF\uDFFF")", Takes},
        {"\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xf4\x8f\xbf\xbf \xee\x80\x80\"", Takes},
        {"// note\n/* a\n * b */ { /**/\"k\" /* c */ : // d\r 1 /***/ } // end", Takes},
        {"1/**/", Takes},
        {"1//", Takes},
        {" \t\r\n[ ]\n", Takes},
        {"\xef\xbb\xbf{}", Takes},  // a byte-order mark
        {"\xef\xbb\xbf [1]", Takes},
        {std::string(256, '[') + std::string(256, ']'), Takes},
        {"{\"a\": 1, \"a\": 2}", RefusesByOwnRule},
        {std::string(600, '[') + std::string(600, ']'), RefusesByOwnRule},
        {"", Refuses},
        {"{\"a\": 1,}", Refuses},
        {"[1,]", Refuses},
        {"[1 2]", Refuses},
        {"[01]", Refuses},
        {"[-]", Refuses},
        {"[-01]", Refuses},
        {"[1.]", Refuses},
        {"[.5]", Refuses},
        {"[1e]", Refuses},
        {"[1e+]", Refuses},
        {"[+1]", Refuses},
        {"[1e400]", Refuses},
        {"[-1e400]", Refuses},
        {"[1" + std::string(400, '0') + "]", Refuses},
        {"[tru]", Refuses},
        {"[nul]", Refuses},
        {"truex", Refuses},
        {"[truefalse]", Refuses},
        {"{} {}", Refuses},
        {"{\"a\" 1}", Refuses},
        {"{1: 2}", Refuses},
        {"\"\\x\"", Refuses},
        {"\"\\u12\"", Refuses},
        {"\"\\u12g4\"", Refuses},
        {"\"\\udc00\"", Refuses},
        {"\"\\ud800\"", Refuses},
        {"\"\\ud800\\u0041\"", Refuses},
        {"\"\\ud800\\n\"", Refuses},
        {"\"tab\there\"", Refuses},
        {"\"\x7f\"", Takes},
        {"\"\xc0\xaf\"", Refuses},
        {"\"\xc1\xbf\"", Refuses},
        {"\"\xe0\x80\xaf\"", Refuses},
        {"\"\xed\xa0\x80\"", Refuses},
        {"\"\xf0\x80\x80\x80\"", Refuses},
        {"\"\xf4\x90\x80\x80\"", Refuses},
        {"\"\xf5\x80\x80\x80\"", Refuses},
        {"\"\x80\"", Refuses},
        {"\"\xc3\"", Refuses},
        {"\"\xe2\x82\"", Refuses},
        {"\"open", Refuses},
        {"[1, 2", Refuses},
        {"{\"a\": 1", Refuses},
        {"/* open", Refuses},
        {"/*/ 1", Refuses},
        {"/ 1", Refuses},
        {"1 /", Refuses},
        {"\xef\xbb{}", Refuses},
        {"\xef", Refuses},
        {" \xef\xbb\xbf{}", Refuses},  // a byte-order mark only at the very start
        {"\x0c[]", Refuses},           // a form feed is no blank
    };
    for (const Case& c : cases) {
        const JsonVerdicts verdicts = readBothWays(c.text);
        EXPECT_EQ(verdicts.oursTook, c.verdict == Takes) << c.text;
        // Checked apart from oursTook, so that a text refused for bad syntax cannot pass as one
        // refused by the game's own rule, or the other way round.
        EXPECT_EQ(verdicts.byOwnRule, c.verdict == RefusesByOwnRule) << c.text;
        // Agreement is expected for refused texts too, so it does not by itself say that a text
        // was read.
        EXPECT_TRUE(verdicts.agree()) << c.text;
    }
}

// Every file the game ships is read, and comes out as nlohmann reads it.
TEST(JsonFile, ReadsEveryShippedFileAsNlohmannDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TOVAL_SOURCE_DIR) + "/data")) {
        if (entry.path().extension() != ".json") continue;
        // Binary, so that the bytes reach both parsers unchanged, line ends included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const JsonVerdicts verdicts = readBothWays(text.str());
        // Both parts are needed: two parsers that refuse the same file would also agree.
        EXPECT_TRUE(verdicts.oursTook && verdicts.agree()) << entry.path();
        ++files;
    }
    // Without a lower bound the test would pass after finding no files at all, as the loop body
    // would never run.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace toval
