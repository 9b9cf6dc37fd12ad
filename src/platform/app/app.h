#pragma once
// One run of the program: the log, the preference store, the engine with its parts, and the loop that
// drives it headless (fixed frame time, scripted input). A new App puts every class-wide field back to
// its program-start value, so runs never leak state into each other.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_driver.h"
#include "platform/input/input_script.h"
#include "platform/log/log.h"
#include "platform/scene/scene_catalogue.h"

namespace toval {

class ClassRegistry;
class PrefStore;

struct AppOptions {
    std::string scene;      // empty: the first scene of the game
    std::string prefsPath;  // empty: the user's data folder
    std::string settingsPath;
    std::string dataFolder;                     // empty: SceneCatalogue::defaultDataFolder()
    std::vector<std::string> moreSceneFolders;  // scenes beside the game's (tests)
    std::optional<double> seconds;              // stop after this much run time
    std::optional<long> frames;                 // or after this many frames
    double frameSeconds = 1.0 / 60.0;           // headless frame time
    int width = 1280;
    int height = 720;
    std::string inputPath;
    std::string logPath;       // "-" for stdout
    bool logToStderr = false;  // in play the lines also go to stderr
    std::string dumpPath;
    uint64_t seed = 0;
    bool autoplay = false;  // the game's level bot plays (GameDefinition::makeBot)
    // Play in a window (sound, the browser for store pages) rather than headless.
    bool windowed = false;
    bool fullscreen = false;
    std::string recordPath;      // write the run's input here, as an input script
    std::string screenshotPath;  // a PNG of the window ...
    double screenshotAt = 0.0;   // ... at this run time
};

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

class App {
public:
    // Opens what the run needs; on failure returns null and says why in `error`.
    static std::unique_ptr<App> create(const AppOptions& options, const ClassRegistry& registry,
                                       const std::string& firstScene, std::string& error);
    ~App();

    Engine& engine() { return *engine_; }
    Log& log() { return log_; }
    // What the window shows over every scene, such as why progress is not being kept; empty when all is well.
    const std::string& notice() const { return notice_; }

    // Loads the first scene. False (with the reason logged) when it cannot be loaded.
    bool loadFirstScene();
    // Runs frames until the run's end (--seconds or --frames) or the game quits. Returns the exit status.
    int runHeadless();
    // Plays in a window until it is closed, the game quits or --seconds or --frames run out. Returns the exit
    // status.
    int runWindowed();
    // One headless frame: the scripted input due at its start, then the frame. False once the game quits.
    bool stepFrame();
    // Runs headless frames until `runTime` seconds of run time have passed (or the game quits).
    void runUntil(double runTime);
    long framesRun() const { return frame_; }
    double runTime() const { return double(frame_) * options_.frameSeconds; }
    // Applies `event` at the start of the next frame, as if the input script held it (tests).
    void inject(InputEvent event) { injected_.push_back(std::move(event)); }
    // Lets `driver` play from the next frame on; its result ends the run and is printed.
    void setDriver(std::unique_ptr<InputDriver> driver) { driver_ = std::move(driver); }
    const InputDriver* driver() const { return driver_.get(); }
    // Writes the --dump summary; false with `error` set if it cannot.
    bool writeDump(std::string& error) const;

private:
    App() = default;
    // The input of the frame that starts at `runTime`: the release of the last frame's press, then the
    // injected events, the input script's events that are due and the window's `more`, in that order.
    void applyInput(double runTime, const std::vector<InputEvent>& more = {});
    // The one road every input event takes, headless or in a window; a recorded run (--record) writes it.
    void applyEvent(const InputEvent& event);
    // Starts opening the sound card beside the frames; without one the game plays on silent, and says so.
    void openSound();

    AppOptions options_;
    std::string firstScene_;
    Log log_;
    std::unique_ptr<PrefStore> prefs_;
    std::string notice_;
    std::unique_ptr<SceneCatalogue> scenes_;
    std::unique_ptr<Engine> engine_;
    std::optional<InputScript> input_;
    std::optional<InputScriptWriter> recording_;
    std::unique_ptr<InputDriver> driver_;
    std::vector<InputEvent> injected_;
    size_t nextEvent_ = 0;
    long frame_ = 0;
    bool releasePressNextFrame_ = false;
    std::vector<double> frameIntervals_;  // with --dump in a window, seconds from each frame's start to the next's
};

}  // namespace toval
