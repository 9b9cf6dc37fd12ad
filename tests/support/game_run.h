#pragma once
// A headless run of the real game: the game's own classes and data, a scene by name, an input script from
// tests/scenarios, an in-memory preference store, real frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/game.h"
#include "platform/app/app.h"
#include "platform/prefs/pref_store.h"

namespace toval::test {

// A file in tests/scenarios, or an absolute path as it is.
inline std::string scenarioPath(const std::string& name) {
    return (std::filesystem::path(TOVAL_SOURCE_DIR) / "tests/scenarios" / name).string();
}

class GameRun {
public:
    struct Setup {
        std::string scene;
        std::string input;                 // a file in tests/scenarios (or an absolute path), or empty
        std::string record;                // write the run's input here (--record)
        std::map<std::string, int> prefs;  // written before the scene loads
        std::map<std::string, std::string> textPrefs;
        std::string prefsPath = ":memory:";
        std::string dataFolder;   // empty: the game's data
        std::string sceneFolder;  // test scenes beside the game's (a folder under tests/)
        uint64_t seed = 0;
        double frameSeconds = 1.0 / 60.0;  // --dt
        int width = 1280;                  // --size, pixels
        int height = 720;
    };

    explicit GameRun(const Setup& setup) {
        AppOptions options;
        options.scene = setup.scene;
        options.prefsPath = setup.prefsPath;
        options.dataFolder = setup.dataFolder;
        if (!setup.sceneFolder.empty())
            options.moreSceneFolders.push_back(std::string(TOVAL_SOURCE_DIR) + "/tests/" + setup.sceneFolder);
        options.seed = setup.seed;
        options.frameSeconds = setup.frameSeconds;
        options.width = setup.width;
        options.height = setup.height;
        if (!setup.input.empty()) options.inputPath = scenarioPath(setup.input);
        options.recordPath = setup.record;
        std::string error;
        app_ = App::create(options, gameClasses(), setup.scene, error);
        if (!app_) {
            ADD_FAILURE() << error;
            return;
        }
        app_->log().keepLines(true);
        for (const auto& [key, value] : setup.prefs) app_->engine().prefs().setInt(key, value);
        for (const auto& [key, value] : setup.textPrefs) app_->engine().prefs().setString(key, value);
        loaded_ = app_->loadFirstScene();
        EXPECT_TRUE(loaded_) << "scene " << setup.scene << " did not load:\n" << allLines();
    }

    bool ok() const { return app_ && loaded_; }
    Engine& engine() { return app_->engine(); }
    PrefStore& prefs() { return app_->engine().prefs(); }
    void runUntil(double seconds) { app_->runUntil(seconds); }
    double runTime() const { return app_->runTime(); }
    App& app() { return *app_; }
    // Taps the named control on the next frame, as an input script's "press" would.
    void press(const std::string& control) {
        InputEvent event;
        event.kind = InputEvent::Kind::Press;
        event.name = control;
        app_->inject(event);
    }

    // Presses (down) or lets go of (up) a key on the next frame, as an input script's "key" would.
    void key(const std::string& name, bool down) {
        InputEvent event;
        event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        event.name = name;
        app_->inject(event);
    }

    const std::vector<std::string>& lines() const { return app_->log().lines(); }
    std::string allLines() const {
        std::string text;
        for (const auto& line : lines()) text += line + "\n";
        return text;
    }
    bool logged(const std::string& line) const {
        return std::find(lines().begin(), lines().end(), line) != lines().end();
    }
    size_t count(const std::string& line) const { return size_t(std::count(lines().begin(), lines().end(), line)); }
    // The index of the first line equal to `line` at or after `from`, or -1.
    long indexOf(const std::string& line, long from = 0) const {
        for (long i = std::max(0L, from); i < long(lines().size()); ++i)
            if (lines()[size_t(i)] == line) return i;
        return -1;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const auto& line : lines())
            if (line.rfind("error: ", 0) == 0) found.push_back(line);
        return found;
    }

private:
    std::unique_ptr<App> app_;
    bool loaded_ = false;
};

}  // namespace toval::test
