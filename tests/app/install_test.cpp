// The installed game: `cmake --install` of this build into a folder of its own, then the installed program
// started from another folder finds its data by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/temp_file.h"

namespace toval::test {
namespace {

namespace fs = std::filesystem;

// Runs `command` in the shell; its exit status and what it printed.
std::pair<int, std::string> run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string out;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    const int status = pipe ? pclose(pipe.release()) : -1;
    return {status, out};
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(prefix_);
        const auto [status, out] = run("cmake --install " + std::string(TOVAL_BUILD_DIR) + " --prefix " + prefix_);
        ASSERT_EQ(status, 0) << out;
    }
    void TearDown() override { fs::remove_all(prefix_); }

    std::string prefix_ = tempFile("install");
};

TEST_F(InstalledGame, PutsTheGameItsDataTheDesktopEntryAndTheIconWhereADesktopLooks) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/bin/toval"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/toval/data/scenes/mainPage.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/toval/data/textures/target_clear.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/toval/data/art/art.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/toval/data/art/art.rgba"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/icons/hicolor/512x512/apps/toval.png"));
    std::ifstream desktop(prefix_ + "/share/applications/toval.desktop");
    const std::string entry((std::istreambuf_iterator<char>(desktop)), std::istreambuf_iterator<char>());
    EXPECT_NE(entry.find("Exec=toval\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=toval\n"), std::string::npos) << entry;
}

// A scene only the installed data holds proves the game read that data and not the build's own.
TEST_F(InstalledGame, StartsFromAnotherFolderWithoutBeingToldWhereItsDataIs) {
    std::ofstream(prefix_ + "/share/toval/data/scenes/InstalledOnly.json")
        << R"({ "objects": [ { "name": "Camera", "components": [ { "class": "Camera", "main": true } ] } ] })";
    const std::string elsewhere = "cd " + fs::temp_directory_path().string() + " && env -u TOVAL_DATA ";
    for (const char* scene : {"InstalledOnly", "mainPage"}) {
        const auto [status, out] = run(
            elsewhere + prefix_ + "/bin/toval --headless --frames 2 --prefs :memory: " + "--log - --scene " + scene);
        EXPECT_EQ(status, 0) << scene << "\n" << out;
        EXPECT_EQ(out.find("error"), std::string::npos) << scene << "\n" << out;
    }

    const auto [versionStatus, version] = run(elsewhere + prefix_ + "/bin/toval --version");
    EXPECT_EQ(versionStatus, 0) << version;
    EXPECT_EQ(version, std::string("toval ") + TOVAL_VERSION + "\n");
}

// The installed game draws with the art installed beside its data, not with the build's: a damaged copy of
// it is the one named.
TEST_F(InstalledGame, DrawsWithTheArtInstalledBesideItsData) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    // The windowing system keeps a few allocations for the life of the process; they are not ours.
    const std::string game = "cd / && env -u TOVAL_DATA ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + prefix_ +
                             "/bin/toval --frames 1 --prefs :memory: --scene mainPage";
    const auto [status, out] = run(game);
    EXPECT_EQ(status, 0) << out;
    const std::string index = prefix_ + "/share/toval/data/art/art.json";
    std::ofstream(index) << "{}";
    const auto [damagedStatus, damaged] = run(game);
    EXPECT_NE(damagedStatus, 0) << damaged;
    EXPECT_NE(damaged.find(index + ":1:1: missing \"atlas\""), std::string::npos) << damaged;
}

// The data a player points at still wins over the installed data.
TEST_F(InstalledGame, TovalDataStillWins) {
    const auto [status, out] = run("cd / && TOVAL_DATA=" + prefix_ + "/nowhere " + prefix_ +
                                   "/bin/toval --headless --frames 2 --prefs :memory:");
    EXPECT_NE(status, 0) << out;
}

}  // namespace
}  // namespace toval::test
