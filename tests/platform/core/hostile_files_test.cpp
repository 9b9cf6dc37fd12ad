// Files that used to crash the game or take its memory, one row each: the loader now answers every one with
// the file, the place and the problem, the scene that plays goes on, and `toval scenes check` names them all.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "platform/data/json_file.h"
#include "platform/settings/settings.h"
#include "support/engine_fixture.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

namespace fs = std::filesystem;

// Reserves the full length first, since some rows ask for hundreds of thousands of copies. Zero
// times gives an empty string.
std::string repeat(std::string_view text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Each level adds an object and a list, and the scene around them adds two more. 100 levels are
// thus 202 deep, inside the limit of 256 for one file but past the 64 for objects; 8,000 levels
// already fail the first limit.
std::string nestedChildren(size_t levels) {
    return R"({"objects": [)" + repeat(R"({"name": "n", "children": [)", levels) + repeat("]}", levels) + "]}";
}

// Read from the source tree at run time, so the settings row differs from the shipped file only in
// the value it replaces.
std::string shippedSettings() {
    std::ifstream file(std::string(TOVAL_SOURCE_DIR) + "/data/settings.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the first place where from occurs. If the shipped settings no longer hold that text,
// find gives npos and replace throws std::out_of_range, so the row cannot quietly test an
// unchanged file.
std::string settingsWith(std::string_view from, std::string_view to) {
    std::string text = shippedSettings();
    return text.replace(text.find(from), from.size(), to);
}

// One input and the answer it must get. SetUpTestSuite writes the files, and the two tests look
// for the problem, one through the engine or Settings, the other through the checker. File names
// must differ between rows, as they share one folder.
struct Row {
    std::string fault;                                       // what the game did with it before
    std::vector<std::pair<std::string, std::string>> files;  // path in the data folder, text
    std::string scene;      // the scene to load while another plays; "" for the settings
    // Can go on with line and column, or stop after the line where the column is not checked.
    std::string errorFile;  // the file the error names
    std::string problem;    // what the error says
};

std::vector<Row> rows() {
    // Columns count from 1 and point at the fault. In huge_number 43 characters stand before
    // 1e400, hence 44. In brackets the outer object is level 1 and the first [ is at column 13, so
    // level 257 is the 256th [, at 12 + 256 = 268. 70 copies of a 1 MiB tag pass the 64 MiB limit,
    // though the file that asks for them is small. The NUL is added as a char, because a plain
    // literal would end at it.
    std::vector<Row> rows = {
        {"1e400 as a number of a scene aborted",
         {{"scenes/huge_number.json", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})"}},
         "huge_number",
         "scenes/huge_number.json:1:44",
         "the number 1e400 is too large"},
        {"1e400 as a number of the settings aborted",
         {{"settings.json", settingsWith("\"loadDelay\": 1.5", "\"loadDelay\": 1e400")}},
         "",
         "settings.json:9:",
         "the number 1e400 is too large"},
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
         {{"scenes/arrows_wrapped.json",
           R"({"objects": [{"name": "scoreManager", "components": [)"
           R"({"class": "_ArrowBassedScore", "noOfArrows": 18446744073709551615}]}]})"}},
         "arrows_wrapped",
         "scenes/arrows_wrapped.json:1:85",
         R"(component "_ArrowBassedScore", field "noOfArrows": expected a whole number from 0 to 1000)"},
        {"\"noOfArrows\": 2147483647 overflowed the coin award",
         {{"scenes/arrows_most.json",
           R"({"objects": [{"name": "scoreManager", "components": [)"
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
    // The file holds just 13 templates and its objects nest far less than 64 deep, so neither the
    // size nor the depth limits stop it. Only a count of the expanded objects does: the last level
    // alone would have 4^12 = 16,777,216.
    for (int level = 0; level < 12; ++level) {
        // Names the next level, so level 11 refers to fan_12, which is added after the loop.
        const std::string child = R"({"template": "fan_)" + std::to_string(level + 1) + R"("})";
        fanOut += R"("fan_)" + std::to_string(level) + R"(": {"name": "F", "children": [)" + child + ", " + child +
                  ", " + child + ", " + child + "]}, ";
    }
    // fan_12 has no children and so ends the chain. It also closes the list of templates without a
    // trailing comma, which each turn of the loop leaves behind.
    fanOut += R"("fan_12": {"name": "Leaf"}}, "objects": [{"template": "fan_0"}]})";
    rows.push_back({"four-way template fan-out twelve levels deep ran for minutes and gigabytes",
                    {{"scenes/fan_out.json", fanOut}},
                    "fan_out",
                    "scenes/fan_out.json:1:",
                    "more than 20000 objects, templates expanded"});
    // 50,000,000 bytes are over the limit of 16 MiB, 16,777,216 bytes, so the file is refused for
    // its size and the error gives no line. The 10 MB key in long_key is under that limit and gets
    // as far as the check of keys.
    rows.push_back({"a 50 MB value was echoed in full",
                    {{"scenes/fifty_mb.json", R"({"objects": [{"name": ")" + std::string(50000000, 'a') + R"("}]})"}},
                    "fifty_mb",
                    "scenes/fifty_mb.json",
                    "larger than 16 MiB, the most a scene file may be"});
    return rows;
}

// The files are written once for the suite and not for each test, as some are tens of megabytes
// long. Tests only read them.
class HostileFiles : public EngineFixture {
protected:
    // One data folder holds every row's files, and a scene that plays.
    static void SetUpTestSuite() {
        folder_ = tempFile("hostile");
        fs::create_directories(folder_ + "/scenes");
        fs::create_directories(folder_ + "/templates");
        std::ofstream(folder_ + "/scenes/playing.json") << R"({"objects": [{"name": "Running"}]})";
        // Written in binary mode so that the bytes, the NUL among them, reach the disk unchanged.
        for (const Row& row : rows())
            for (const auto& [path, text] : row.files) std::ofstream(folder_ + "/" + path, std::ios::binary) << text;
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // Static, because SetUpTestSuite fills it before the first fixture object exists.
    inline static std::string folder_;
};

TEST_F(HostileFiles, EachIsAnErrorWithFilePlaceAndProblemAndTheGameGoesOn) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.fault);
        std::vector<std::string> errors;
        // Settings do not belong to a scene, so this row calls the loader directly and takes its
        // error text in place of log lines.
        if (row.scene.empty()) {
            std::string error;
            EXPECT_FALSE(Settings::load(folder_ + "/settings.json", error));
            errors.push_back(error);
        } else {
            // A new engine for each row, so that errors logged for an earlier row cannot satisfy
            // this one.
            makeEngine(folder_);
            ASSERT_TRUE(engine().loadSceneNow("playing"));
            engine().loadScene(row.scene);
            // The requested scene is taken up in a frame, so one has to run before the log and the
            // active scene are looked at.
            frames(1);
            EXPECT_EQ(engine().activeSceneName(), "playing");
            EXPECT_NE(engine().find("Running"), nullptr);
            errors = linesStartingWith("error: ");
        }
        const std::string expected = folder_ + "/" + row.errorFile;
        bool found = false;
        for (const std::string& line : errors) {
            // The place and the problem must stand in the same line; two separate errors that hold
            // one each do not count.
            found = found || (line.find(expected) != std::string::npos && line.find(row.problem) != std::string::npos);
            // Applies to each error, the matching one or not, so that no message repeats a value
            // of many megabytes.
            EXPECT_LT(line.size(), 600u) << line.substr(0, 600);
        }
        EXPECT_TRUE(found) << "expected " << expected << " ... " << row.problem << "\ngot:\n"
                           << ::testing::PrintToString(errors).substr(0, 2000);
    }
}

// The checker goes through every file, also past those that used to crash it.
TEST_F(HostileFiles, ScenesCheckNamesEveryOne) {
    FILE* pipe = popen((std::string(TOVAL_BINARY) + " scenes check --data " + folder_ + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Status 1 is the checker's own answer for data with errors, so it has run to its end and
    // reported.
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    for (const Row& row : rows())
        EXPECT_NE(output.find(row.problem), std::string::npos) << row.fault << "\n" << output.substr(0, 4000);
    // The one healthy scene must not be named: the output lists files with errors only.
    EXPECT_EQ(output.find("playing.json"), std::string::npos) << output.substr(0, 4000);
    // Thirteen scenes from the rows and playing.json make 14, and loop_a, loop_b and heavy are the
    // 3 templates. A new row that brings a file has to raise these numbers.
    EXPECT_NE(output.find("14 scenes, 3 templates and the settings checked, "), std::string::npos)
        << output.substr(output.size() > 300 ? output.size() - 300 : 0);
}

}  // namespace
}  // namespace toval::test
