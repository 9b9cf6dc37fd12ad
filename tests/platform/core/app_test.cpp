#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

const std::string kData = std::string(TOVAL_SOURCE_DIR) + "/tests/platform/app/data";

std::vector<std::string> runOnce(const AppOptions& options) {
    std::string error;
    auto app = App::create(options, testClasses(), "range", error);
    EXPECT_TRUE(app) << error;
    if (!app) return {};
    app->log().keepLines(true);
    EXPECT_TRUE(app->loadFirstScene());
    EXPECT_EQ(app->runHeadless(), kExitOk);
    return app->log().lines();
}

AppOptions rangeOptions() {
    AppOptions options;
    options.dataFolder = kData;
    options.prefsPath = ":memory:";
    options.inputPath = kData + "/shot.jsonl";
    options.seconds = 1.0;
    options.seed = 42;
    return options;
}

TEST(HeadlessRun, ReplaysInputOnTheFrameDueAndRepeatsLineForLine) {
    const auto first = runOnce(rangeOptions());
    const auto second = runOnce(rangeOptions());
    EXPECT_EQ(first, second);
    // Events apply on the first frame that starts at or after their time (frame k starts at k/60 s).
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[2].rfind("watcher dice ", 0), 0u);
    EXPECT_EQ(first[3], "watcher pointer down 640,400 @6");
    EXPECT_EQ(first[4], "watcher pointer up 650,410 @30");
    EXPECT_EQ(first[5], "watcher back down @30");

    AppOptions otherSeed = rangeOptions();
    otherSeed.seed = 7;
    EXPECT_NE(runOnce(otherSeed)[2], first[2]);
}

TEST(HeadlessRun, DumpSummarisesTheRun) {
    AppOptions options = rangeOptions();
    options.frames = 30;
    options.seconds.reset();
    options.dumpPath = (std::filesystem::temp_directory_path() / "toval_dump_test.json").string();
    runOnce(options);
    std::ifstream file(options.dumpPath);
    const auto dump = nlohmann::json::parse(file);
    EXPECT_EQ(dump.at("scene"), "range");
    EXPECT_EQ(dump.at("frame"), 30);
    EXPECT_NEAR(dump.at("time").get<double>(), 0.5, 1e-4);
    EXPECT_EQ(dump.at("timeScale"), 1.0);
    EXPECT_EQ(dump.at("quit"), false);
    std::filesystem::remove(options.dumpPath);
}

// The real binary, as a player or a script would start it.
struct ProcessRun {
    int status;
    std::string output;
};

ProcessRun runToval(const std::string& arguments, const std::string& prefix = "") {
    const std::string command = prefix + std::string(TOVAL_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

TEST(CommandLine, ErrorsAreClearAndHaveTheirStatus) {
    const std::string badInput = (std::filesystem::temp_directory_path() / "toval_bad_input.jsonl").string();
    std::ofstream(badInput) << "{\"t\":0,\"pointer\":\"up\"}\n{\"t\":1,\"pointer\":\"sideways\"}\n";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --prefs :memory: --scene no_such_scene --frames 1", 2, "there is no such scene"},
        {"--headless --prefs :memory: --frames 1 --input " + badInput, 2, badInput + ":2: "},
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

TEST(CommandLine, WithoutADisplayPlaySaysHowToRunHeadless) {
    // Without a display on purpose, whatever the test runs under.
    const ProcessRun run = runToval("--prefs :memory: --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
}

// Each script registers itself from its own file; one the linker dropped leaves its scenes unloadable.
TEST(CommandLine, EveryShippedSceneLoadsInTheRealBinary) {
    const ProcessRun run = runToval("scenes check");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" scenes checked, 0 with errors"), std::string::npos) << run.output;
}

TEST(CommandLine, PrefsCommandReadsWhatTheGameStored) {
    const std::string prefs = (std::filesystem::temp_directory_path() / "toval_cli_prefs.sqlite").string();
    std::filesystem::remove(prefs);
    EXPECT_EQ(runToval("prefs set CoinsPref 125 --prefs " + prefs).status, 0);
    const ProcessRun get = runToval("prefs get CoinsPref --prefs " + prefs);
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.output, "125\n");
    std::filesystem::remove(prefs);
    std::filesystem::remove(prefs + "-wal");
    std::filesystem::remove(prefs + "-shm");
}

}  // namespace
}  // namespace toval::test
