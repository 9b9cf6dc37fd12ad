/*
 * Tests the game as a whole in two ways: inside the test process, through App::create,
 * loadFirstScene and runHeadless, and from outside, by starting the built binary through a shell.
 * The in-process tests begin with rangeOptions, change the few options a case is about, then
 * compare the lines runOnce hands back, a dump, or the log file the app wrote. The command-line
 * tests look at the exit status and the merged output that runToval collects. Stores are in memory
 * unless a test is about the store, so one run does not see the progress of another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "platform/data/data_error.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/store_test_files.h"
#include "support/engine_fixture.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

const std::string kData = std::string(TOVAL_SOURCE_DIR) + "/tests/platform/app/data";

// Gives the log lines of one complete headless run. Lines are kept from before the first scene
// loads, so what scripts log while loading comes ahead of the lines of the frames.
std::vector<std::string> runOnce(const AppOptions& options) {
    std::string error;
    auto app = App::create(options, testClasses(), "range", error);
    EXPECT_TRUE(app) << error;
    // EXPECT_TRUE records a failure but lets the function go on, and ASSERT_TRUE cannot be used in
    // a function that returns a value, so a missing app has to be left here by hand.
    if (!app) return {};
    app->log().keepLines(true);
    EXPECT_TRUE(app->loadFirstScene());
    EXPECT_EQ(app->runHeadless(), kExitOk);
    return app->log().lines();
}

// Pins what could differ between two runs: the input, the length, the seed and an empty store in
// memory. A test that wants another length must clear seconds before the run.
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
    // rfind with position 0 is a test of the beginning only. The rest of the line depends on the
    // seed, which the last check of this test relies on.
    EXPECT_EQ(first[2].rfind("watcher dice ", 0), 0u);
    // Frame 6 starts at 6/60 = 0.1 s, so this event lies after 5/60 s and no later than 0.1 s. The
    // two lines at frame 30 belong to 0.5 s in the same way.
    EXPECT_EQ(first[3], "watcher pointer down 640,400 @6");
    EXPECT_EQ(first[4], "watcher pointer up 650,410 @30");
    EXPECT_EQ(first[5], "watcher back down @30");

    // Only the seed differs from the first run, so a different dice line shows that the numbers
    // come from it.
    AppOptions otherSeed = rangeOptions();
    otherSeed.seed = 7;
    EXPECT_NE(runOnce(otherSeed)[2], first[2]);
}

TEST(HeadlessRun, DumpSummarisesTheRun) {
    AppOptions options = rangeOptions();
    options.frames = 30;
    // rangeOptions has set a length in seconds, and a length in frames excludes it on the command
    // line, so it is emptied here.
    options.seconds.reset();
    options.dumpPath = tempFile("toval_dump_test.json");
    runOnce(options);
    std::ifstream file(options.dumpPath);
    const auto dump = nlohmann::json::parse(file);
    EXPECT_EQ(dump.at("scene"), "range");
    EXPECT_EQ(dump.at("frame"), 30);
    // 30 frames of 1/60 s make 0.5 s; the tolerance leaves room for rounding in the sum.
    EXPECT_NEAR(dump.at("time").get<double>(), 0.5, 1e-4);
    EXPECT_EQ(dump.at("timeScale"), 1.0);
    EXPECT_EQ(dump.at("quit"), false);
    std::filesystem::remove(options.dumpPath);
}

// Reads the text unchanged, line ends included. A file that cannot be opened gives an empty
// string, so a missing log shows up as a failed search in the caller.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A control an input script names that is not on the screen is logged, the name cut to a readable length.
TEST(HeadlessRun, APressOfAControlNotThereIsLoggedWithItsNameCut) {
    TempFolder folder;
    AppOptions options = rangeOptions();
    options.inputPath = folder.file("press.jsonl");
    // The raw string stops inside the JSON string, the million letters become the name of the
    // control, and the last piece closes the string, the object and the line.
    writeBytes(options.inputPath, R"({"t":0,"press":")" + std::string(1000000, 'n') + "\"}\n");
    const std::vector<std::string> lines = runOnce(options);
    const std::string expected = options.inputPath + R"(:1: there is no control named ")" +
                                 std::string(kMostEchoed, 'n') + R"(..." (1000000 bytes) on the screen to press)";
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(expected) != std::string::npos; }),
              lines.end());
    // Holds for the whole log, so no other message may echo the long name either. The failure text
    // is cut for the same reason.
    for (const std::string& line : lines) EXPECT_LT(line.size(), 600u) << line.substr(0, 600);
}

TEST(HeadlessRun, StoreThatCannotBeOpenedLeavesTheGamePlayingWithoutKeepingProgress) {
    namespace fs = std::filesystem;
    // make puts something at the store's path that cannot be opened for writing, and reason is the
    // part of the log line that tells this case from the others.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"a folder in its place", [](const std::string& path) { fs::create_directory(path); }, "it is a folder"},
        {"a dangling link", [](const std::string& path) { fs::create_symlink(path + "-gone/prefs", path); },
         "which does not exist"},
        {"a read-only file",
         [&](const std::string& path) {
             // Makes a real store first, so that the permission is what stops the game and not the
             // content. The result is a temporary, so the store is closed again before the
             // permission changes.
             ASSERT_TRUE(PrefStore::open(path, DamagedPolicy::Refuse).store);
             fs::permissions(path, readOnly);
         },
         "the file is read-only"},
        {"a read-only folder",
         [&](const std::string& path) {
             // The folder keeps its execute permission because without it the path inside could
             // not be looked up at all, and the case would meet another error than a read-only
             // folder.
             fs::permissions(fs::path(path).parent_path(), readOnly | fs::perms::owner_exec | fs::perms::others_exec);
         },
         "is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory(folder.file("store"));
        // The store gets a folder of its own, open to everyone, so that what a case does to it is
        // not mixed up with the permissions a new folder happens to get.
        fs::permissions(folder.file("store"), fs::perms::all);
        const std::string path = folder.file("store/prefs.sqlite");
        c.make(path);
        AppOptions options = rangeOptions();
        options.prefsPath = path;
        options.logPath = folder.file("log.txt");
        // The callback returns an empty string when things are as expected and otherwise a
        // sentence with what it saw, which the comparison then prints.
        EXPECT_EQ(asPlayer([&]() -> std::string {
                      std::string error;
                      auto app = App::create(options, testClasses(), "range", error);
                      if (!app) return "no game: " + error;
                      // The notice has to begin with this sentence, hence the comparison with 0,
                      // and must also name the path the player asked for.
                      if (app->notice().find("Progress will not be kept") != 0 ||
                          app->notice().find(path) == std::string::npos) {
                          return "the window says: " + app->notice();
                      }
                      // Play goes on with a store that still takes writes and reads them back
                      // within the run, so scripts need no special case for a store that failed to
                      // open.
                      if (!app->engine().prefs().setInt("score", 1) || app->engine().prefs().getInt("score") != 1) {
                          return "the store in memory does not keep a write";
                      }
                      // The app is still alive here, so its log must be flushed before the file is
                      // read.
                      app->log().flush();
                      const std::string log = fileText(options.logPath);
                      if (log.find("cannot open preference store " + path + ": ") == std::string::npos ||
                          log.find(c.reason) == std::string::npos ||
                          log.find("progress will not be kept until " + path + " is fixed") == std::string::npos) {
                          return "the log says: " + log;
                      }
                      return "";
                  }),
                  "");
    }
}

// A damaged store is kept aside whole, the player is told in the log, and the game plays on a fresh store
// that keeps its progress (no notice in the window: nothing is lost from here on).
TEST(HeadlessRun, ADamagedStoreOrLogIsKeptAsideAndTheGameKeepsProgressOnAFreshOne) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        std::string copiedTo;     // after the store's path: where the damaged bytes go
        std::string damagedFile;  // after the store's path: the file damaged
    };
    const Case cases[] = {
        {"a file that is not a store", [](const std::string& path) { writeBytes(path, std::string(4096, 'g')); },
         ".damaged-", ""},
        {"one changed byte in the write-ahead log",
         [](const std::string& path) {
             // A normal close of the last SQLite connection moves the write-ahead log into the
             // main file and deletes it. The writes are therefore made in a child process that
             // leaves through _Exit, which runs no destructors. Status 3 means a write failed, 4
             // that the store did not open.
             EXPECT_EXIT(
                 {
                     PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
                     for (int i = 0; result.store && i < 5; ++i)
                         if (!result.store->setInt("key-" + std::to_string(i), i)) std::_Exit(3);
                     std::_Exit(result.store ? 0 : 4);  // killed: the writes are only in the log
                 },
                 ::testing::ExitedWithCode(0), "");
             std::string log = readBytes(path + "-wal");
             // Keeps size() - 100 below from wrapping around on a short or missing log.
             ASSERT_GT(log.size(), 200u);
             // Flips a single bit 100 bytes before the end, so the size and the earlier part of
             // the log stay as they were.
             log[log.size() - 100] ^= 0x20;
             writeBytes(path + "-wal", log);
         },
         "-wal.unreplayed-", "-wal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("prefs.sqlite");
        c.damage(path);
        // Taken before the app starts, because the app moves these bytes elsewhere and puts a
        // fresh store in their place.
        const std::string damagedBytes = readBytes(path + c.damagedFile);
        AppOptions options = rangeOptions();
        options.prefsPath = path;
        options.logPath = folder.file("log.txt");
        {
            // The app lives only in this block. It must be gone before the store is opened again
            // below, so that the value read there comes from the file.
            std::string error;
            auto app = App::create(options, testClasses(), "range", error);
            ASSERT_TRUE(app) << error;
            EXPECT_EQ(app->notice(), "");
            EXPECT_TRUE(app->engine().prefs().setInt("after", 1));
            app->log().flush();
        }
        const std::string log = fileText(options.logPath);
        // The end of the copy's name is not known beforehand, so the name is read out of the log,
        // starting at the store's path.
        const size_t at = log.find(path + c.copiedTo);
        ASSERT_NE(at, std::string::npos) << log;
        // The name runs up to a space, a semicolon or the end of the line. If none follows, the
        // length becomes huge and substr stops at the end of the log.
        const std::string copy = log.substr(at, log.find_first_of(" ;\n", at) - at);
        EXPECT_EQ(readBytes(copy), damagedBytes) << copy;
        const PrefOpenResult again = PrefStore::open(path, DamagedPolicy::Refuse);
        ASSERT_TRUE(again.store) << again.message;
        EXPECT_EQ(again.store->getInt("after"), 1);
    }
}

// The real binary, as a player or a script would start it.
struct ProcessRun {
    // The exit code that WEXITSTATUS takes out of the value from pclose, not that value itself.
    int status;
    std::string output;
};

// Runs the binary through the shell and waits for it to end. The arguments are pasted in unquoted,
// so a path among them must hold no spaces or shell characters; prefix goes in front of the
// binary, for a command such as env.
ProcessRun runToval(const std::string& arguments, const std::string& prefix = "") {
    // popen reads standard output only, so standard error is joined to it and both kinds of
    // message can be searched.
    const std::string command = prefix + std::string(TOVAL_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Comes after reading to the end of the output, since closing the pipe earlier could stop a
    // child that is still writing. It also waits for the child and yields its status.
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

TEST(CommandLine, ErrorsAreClearAndHaveTheirStatus) {
    const std::string badInput = tempFile("toval_bad_input.jsonl");
    std::ofstream(badInput) << "{\"t\":0,\"pointer\":\"up\"}\n{\"t\":1,\"pointer\":\"sideways\"}\n";
    struct Case {
        std::string arguments;
        // 2 in each row, where the request or the input it names is wrong. The tests below meet 1,
        // where a well-formed command fails at its work.
        int status;
        std::string message;
    };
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
    const ProcessRun run = runToval("scenes check");
    EXPECT_EQ(run.status, 0) << run.output;
    // The counts themselves are left out so that shipping another scene does not break the test;
    // only the number of files with errors is fixed, at 0.
    for (const char* part :
         {" scenes, ", " templates, ", " animations, ", " sounds and the settings checked, 0 with errors\n"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
}

TEST(CommandLine, ScenesCheckNamesEveryBrokenFile) {
    // A relative path, so the test has to run from the source root. The messages repeat it as it
    // was given.
    const std::string data = "tests/platform/core/check";
    const ProcessRun run = runToval("scenes check --data " + data);
    EXPECT_EQ(run.status, 1);
    // The whole output is compared, which also fixes the order, scenes before templates, and shows
    // that the two files without errors are not mentioned.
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

TEST(CommandLine, WithoutADisplayPlaySaysHowToRunHeadless) {
    // Without a display on purpose, whatever the test runs under.
    const ProcessRun run = runToval("--prefs :memory: --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
}

TEST(CommandLine, StoreThatCannotBeOpenedStopsOnlyThePrefsCommand) {
    TempFolder folder;
    // file("") stands for the folder itself, which cannot be a store. The log goes to the output
    // here, where the pipe can read it.
    const ProcessRun game = runToval("--headless --frames 1 --log - --prefs " + folder.file(""));
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_NE(game.output.find("progress will not be kept"), std::string::npos) << game.output;
    // The same path stops this command with status 1, because without the store it has nothing to
    // work on.
    const ProcessRun command = runToval("prefs list --prefs " + folder.file(""));
    EXPECT_EQ(command.status, 1) << command.output;
    EXPECT_NE(command.output.find("it is a folder"), std::string::npos) << command.output;
}

TEST(CommandLine, PrefsCommandReadsWhatTheGameStored) {
    const std::string prefs = tempFile("toval_cli_prefs.sqlite");
    // A run that broke off may have left a store behind, and its values must not answer for this
    // one.
    std::filesystem::remove(prefs);
    EXPECT_EQ(runToval("prefs set CoinsPref 125 --prefs " + prefs).status, 0);
    // A second process reads the value, so it has to have reached the file. The output is the bare
    // value and a line end, ready for a script.
    const ProcessRun get = runToval("prefs get CoinsPref --prefs " + prefs);
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.output, "125\n");
    std::filesystem::remove(prefs);
    // SQLite can leave these two files beside a store that uses a write-ahead log.
    std::filesystem::remove(prefs + "-wal");
    std::filesystem::remove(prefs + "-shm");
}

}  // namespace
}  // namespace toval::test
