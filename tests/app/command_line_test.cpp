/*
 * Starts the built binary through the shell and checks its exit status and printed text, so
 * argument parsing, the data check and the preference store are tested as a user meets them. Each
 * test goes through runToval, which merges standard error into the captured output. Tests that
 * need files make them in temporary places, apart from the data check's own folder of broken
 * examples.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/temp_file.h"

namespace toval::test {
namespace {

// The real binary, as a player or a script would start it.
struct ProcessRun {
    int status;
    std::string output;
};

// The prefix stands before the binary in the shell command, so a test can change folder or
// environment for that run alone. Arguments go to the shell unquoted, so a value must hold no
// spaces.
ProcessRun runToval(const std::string& arguments, const std::string& prefix = "") {
    const std::string command = prefix + std::string(TOVAL_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The output has been read to its end by now, so the child is not cut off while writing.
    // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

TEST(CommandLine, ErrorsAreClearAndHaveTheirStatus) {
    const std::string badInput = tempFile("toval_bad_input.jsonl");
    // Only the second line is wrong, and its "pointer" key starts at column 8, hence the 2:8
    // expected below.
    std::ofstream(badInput) << "{\"t\":0,\"pointer\":\"up\"}\n{\"t\":1,\"pointer\":\"sideways\"}\n";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Every row expects status 2 and only a fragment of the message, so the wording around it may
    // change.
    const Case cases[] = {
        {"--headless --prefs :memory: --scene no_such_scene --frames 1", 2, "there is no such scene"},
        {"--headless --prefs :memory: --frames 1 --input " + badInput, 2, badInput + ":2:8: \"pointer\" must be"},
        {"--headless --prefs :memory: --size 12by34", 2, "--size"},
        {"--headless --frames 0", 2, "--frames"},
        {"--headless --seconds 1 --frames 1", 2, "excludes"},
        {"--bogus", 2, "bogus"},
        {"prefs frobnicate --prefs :memory:", 2, "usage"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = runToval(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    std::filesystem::remove(badInput);
}

// Every shipped scene, template, animation, sound and the settings load; CI fails on a misspelt field or a
// class no part registers anywhere in them.
// Also fails when the linker dropped a script that registers itself from its own file.
TEST(CommandLine, ScenesCheckPassesTheShippedData) {
    // The counts are left out of the expected fragments, so adding a scene or a sound does not
    // break this test; only the 0 errors are fixed.
    const ProcessRun run = runToval("scenes check");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* part :
         {" scenes, ", " templates, ", " animations, ", " sounds and the settings checked, 0 with errors\n"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
}

TEST(CommandLine, ScenesCheckNamesEveryBrokenFile) {
    // A relative path: the test has to run from the folder that holds tests, and the messages
    // repeat the path as given.
    const std::string data = "tests/app/check";
    const ProcessRun run = runToval("scenes check --data " + data);
    EXPECT_EQ(run.status, 1);
    // The whole output is compared, order included. Four files are named out of three scenes and
    // three templates, so one of each kind passes the check.
    EXPECT_EQ(run.output,
              data + "/scenes/lobby.json:4:46: object \"MenuCamera\": unknown component class \"Camra\"\n" + data +
                  "/scenes/range.json:5:43: object \"MenuCamera\", component \"Camera\": unknown field \"fvo\"\n" +
                  data +
                  "/templates/house_advert.json:3:18: object \"HouseAdvert\", component \"HouseAdvert\": field "
                  "\"closeButton\": the advert needs its close button\n" +
                  data +
                  "/templates/spare_camera.json:3:46: the number 1e400 is too large\n"
                  "3 scenes and 3 templates checked, 4 with errors\n");
}

TEST(CommandLine, DumpToADashGoesToStandardOutput) {
    TempFolder folder;
    // Running inside the temporary folder puts a file mistakenly named "-" where the last check
    // looks for it. The folder changes before the binary starts, so TOVAL_BINARY must not be a
    // relative path.
    const ProcessRun run =
        runToval("--headless --frames 3 --prefs :memory: --scene archery --dump -", "cd " + folder.file("") + " && ");
    ASSERT_EQ(run.status, 0) << run.output;
    // The false turns off parse exceptions. Standard error is merged in, so a stray message there
    // would also make the dump unreadable and fail the test with its text shown.
    const auto dump = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << run.output;
    EXPECT_EQ(dump.at("frame"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder.file("-")));
}

TEST(CommandLine, WithoutADisplayPlaySaysHowToRunHeadless) {
    // Without a display on purpose, whatever the test runs under.
    const ProcessRun run = runToval("--prefs :memory: --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY ");
    // Status 1, not the 2 of faulty arguments: the command line is right but cannot be carried out
    // here.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
}

TEST(CommandLine, StoreThatCannotBeOpenedStopsOnlyThePrefsCommand) {
    TempFolder folder;
    // A folder cannot be opened as a store. The game runs on with status 0 and logs the loss,
    // while the prefs command stops with status 1.
    const ProcessRun game = runToval("--headless --frames 1 --log - --prefs " + folder.file(""));
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_NE(game.output.find("progress will not be kept"), std::string::npos) << game.output;
    const ProcessRun command = runToval("prefs list --prefs " + folder.file(""));
    EXPECT_EQ(command.status, 1) << command.output;
    EXPECT_NE(command.output.find("it is a folder"), std::string::npos) << command.output;
}

TEST(CommandLine, PrefsCommandReadsWhatTheGameStored) {
    const std::string prefs = tempFile("toval_cli_prefs.sqlite");
    std::filesystem::remove(prefs);
    // The two processes share only the file, so reading 125 back shows that the first one wrote it
    // there.
    EXPECT_EQ(runToval("prefs set CoinsPref 125 --prefs " + prefs).status, 0);
    const ProcessRun get = runToval("prefs get CoinsPref --prefs " + prefs);
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.output, "125\n");
    std::filesystem::remove(prefs);
    // SQLite's write-ahead log can leave these two companions beside the store; removing a file
    // that does not exist is no error.
    std::filesystem::remove(prefs + "-wal");
    std::filesystem::remove(prefs + "-shm");
}

}  // namespace
}  // namespace toval::test
