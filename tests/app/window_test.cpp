// The game in a real window (under Xvfb with Mesa in CI): the practice range must look like a range, and
// the window's input must take the same road as headless input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "support/temp_file.h"

namespace {

struct Pixel {
    int r, g, b;
};

TEST(Window, ThePracticeRangeShowsItsTargetWhereTheCameraLooks) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test provides one with Xvfb)";
    const std::string shot = toval::test::tempFile("window_test.png");
    std::filesystem::remove(shot);
    // The windowing system keeps a few allocations for the life of the process; they are not ours.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + TOVAL_BINARY +
                                " --prefs :memory: --scene archery --size 1280x720 --seconds 1.5 --input " +
                                TOVAL_SOURCE_DIR + "/tests/scenarios/tap_to_start.jsonl --screenshot " + shot +
                                " --at 1.0 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << "no screenshot at " << shot;
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    auto at = [&](int x, int yFromTop) {
        const unsigned char* p = data + (size_t(yFromTop) * size_t(width) + size_t(x)) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    std::set<int> colours;
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7) {
            const Pixel p = at(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    EXPECT_GT(colours.size(), 40u) << "the picture is nearly blank";

    // The ring target stands straight ahead, about 20 units away: its gold centre sits at the middle of the
    // view and its red ring a few pixels further out.
    const Pixel centre = at(640, 360);
    EXPECT_TRUE(centre.r > 150 && centre.g > 110 && centre.b < 110 && centre.r >= centre.b + 60)
        << "centre " << centre.r << "," << centre.g << "," << centre.b;
    const Pixel red = at(650, 360);
    EXPECT_TRUE(red.r > 110 && red.g < 90 && red.b < 90) << "red ring " << red.r << "," << red.g << "," << red.b;
    const Pixel sky = at(640, 40);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue above";
    const Pixel ground = at(640, 700);
    EXPECT_GT(ground.g, ground.b) << "the ground is green below";
    stbi_image_free(data);
    std::filesystem::remove(shot);
}

std::string textOf(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::string sceneAtTheEnd(const std::string& dump) {
    const nlohmann::json summary = nlohmann::json::parse(textOf(dump), nullptr, false);
    return summary.is_object() ? summary.value("scene", "") : "<no run summary>";
}

// A windowed run's summary holds the time from each frame's start to the next's, every frame after the first:
// counted as the game counts them (a stall as a tenth of a second), they add up to the run's length but for its
// first frame.
void expectFrameIntervals(const std::string& dump, double seconds) {
    const nlohmann::json summary = nlohmann::json::parse(textOf(dump), nullptr, false);
    ASSERT_TRUE(summary.is_object() && summary.contains("frameIntervals")) << textOf(dump);
    const auto intervals = summary.at("frameIntervals").get<std::vector<double>>();
    EXPECT_EQ(long(intervals.size()), summary.at("frame").get<long>() - 1);
    double total = 0.0;
    for (const double interval : intervals) {
        EXPECT_GT(interval, 0.0);
        total += std::min(interval, 0.1);
    }
    EXPECT_NEAR(total, seconds, 0.1 + 1e-9);
}

// A lost focus and the background take the same road in a window as headless: both return to the main
// page, and what the window recorded plays back headless to the same end.
TEST(Window, FocusAndBackgroundDoInAWindowWhatTheyDoHeadless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test provides one with Xvfb)";
    const auto temp = std::filesystem::temp_directory_path();
    const std::string recording = (temp / ("toval_window_recording_" + std::to_string(getpid()) + ".jsonl")).string();
    const std::string dump = (temp / ("toval_window_dump_" + std::to_string(getpid()) + ".json")).string();
    const struct {
        const char* input;
        const char* line;
    } cases[] = {{"focus_lost.jsonl", "\"focus\":false"}, {"to_the_background.jsonl", "\"pause\":true"}};
    for (const auto& c : cases) {
        const std::string windowed = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + TOVAL_BINARY +
                                     " --prefs :memory: --scene modePage --seconds 1.5 --input " + TOVAL_SOURCE_DIR +
                                     "/tests/scenarios/" + c.input + " --record " + recording + " --dump " + dump +
                                     " > /dev/null 2>&1";
        ASSERT_EQ(std::system(windowed.c_str()), 0) << windowed;
        EXPECT_EQ(sceneAtTheEnd(dump), "mainPage") << c.input;
        EXPECT_NE(textOf(recording).find(c.line), std::string::npos) << textOf(recording);
        expectFrameIntervals(dump, 1.5);

        const std::string headless = std::string(TOVAL_BINARY) + " --headless --prefs :memory: --scene modePage " +
                                     "--seconds 1.5 --input " + recording + " --dump " + dump + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(headless.c_str()), 0) << headless;
        EXPECT_EQ(sceneAtTheEnd(dump), "mainPage") << c.input;
    }
    std::filesystem::remove(recording);
    std::filesystem::remove(dump);
}

// A picture asked for without a run length: the run ends once the picture is taken.
TEST(Window, AScreenshotWithoutALengthEndsTheRun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test provides one with Xvfb)";
    const std::string shot = toval::test::tempFile("shot_ends.png");
    std::filesystem::remove(shot);
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 60 ") +
                                TOVAL_BINARY + " --prefs :memory: --scene archery --size 640x360 --screenshot " + shot +
                                " --at 0.5 > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

// Yellow-gold pixels, the notice's colour, in the strip across the top of a shot of the range.
int noticePixels(const std::string& prefs) {
    const std::string shot = toval::test::tempFile("notice_test.png");
    std::filesystem::remove(shot);
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + TOVAL_BINARY +
                                " --prefs " + prefs + " --scene archery --size 1280x720 --seconds 1 --screenshot " +
                                shot + " --at 0.5 > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    EXPECT_NE(data, nullptr) << "no screenshot at " << shot;
    if (!data) return -1;
    int count = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 320; x < 960; ++x) {
            const unsigned char* p = data + (size_t(y) * size_t(width) + size_t(x)) * 3;
            count += p[0] > 200 && p[1] > 160 && p[2] < 120;
        }
    stbi_image_free(data);
    std::filesystem::remove(shot);
    return count;
}

TEST(Window, AStoreThatCannotBeOpenedIsNamedAcrossTheTopOfTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test provides one with Xvfb)";
    // A folder where the store should be: the game plays on and says progress will not be kept.
    EXPECT_GT(noticePixels(std::filesystem::temp_directory_path().string()), 1000);
    EXPECT_LT(noticePixels(":memory:"), 20);
}

}  // namespace
