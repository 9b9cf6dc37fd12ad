#include "platform/app/app.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/ads/ads_system.h"
#include "platform/app/engine_parts.h"
#include "platform/audio/sound_source.h"
#include "platform/data/data_error.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/settings/settings.h"
#include "platform/share/share_system.h"

namespace toval {

namespace {

constexpr std::chrono::milliseconds kLongestLockWaitInAFrame{5};

// A store in memory holding what `store` holds.
PrefOpenResult copiedInMemory(const PrefStore& store) {
    PrefOpenResult copy = PrefStore::open(":memory:", DamagedPolicy::Refuse);
    if (!copy.store) return copy;
    for (const PrefEntry& entry : store.list()) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value))
            copy.store->setInt(entry.key, *number);
        else
            copy.store->setString(entry.key, std::get<std::string>(entry.value));
    }
    return copy;
}

}  // namespace

std::unique_ptr<App> App::create(const AppOptions& options, const ClassRegistry& registry,
                                 const std::string& firstScene, std::string& error) {
    std::unique_ptr<App> app(new App());
    app->options_ = options;
    app->firstScene_ = options.scene.empty() ? firstScene : options.scene;

    if (!options.logPath.empty()) {
        if (options.logPath == "-")
            app->log_.addStdout();
        else if (!app->log_.addFile(options.logPath, error))
            return nullptr;
    }
    if (options.logToStderr) app->log_.addStderr();

    if (!options.inputPath.empty()) {
        app->input_ = InputScript::load(options.inputPath, error);
        if (!app->input_) return nullptr;
    }
    if (!options.recordPath.empty()) {
        app->recording_ = InputScriptWriter::open(options.recordPath, error);
        if (!app->recording_) return nullptr;
    }

    const std::string prefsPath = options.prefsPath.empty() ? PrefStore::defaultPath() : options.prefsPath;
    if (prefsPath.empty()) {
        error = "no place for the preference store: neither XDG_DATA_HOME nor HOME is set (use --prefs PATH)";
        return nullptr;
    }
    PrefOpenResult opened = PrefStore::open(prefsPath, DamagedPolicy::MoveAside);
    if (!opened.message.empty()) app->log_.error(opened.message);
    if (opened.store && !opened.store->claimForOneGame()) {
        // One game at a time: two would each decide on values the other is changing, and each passes the
        // player's choices (the mode, the level) to its next scene through the store. The second is told at
        // once, before anything it does could be lost unseen.
        app->log_.error(opened.store->lastError() + "; this game plays on a copy in memory and keeps nothing");
        app->notice_ = "This game keeps no progress: " + opened.store->lastError();
        opened = copiedInMemory(*opened.store);
    }
    if (!opened.store) {
        // Better a game that forgets than no game: the player is told, and the store is left for them to mend.
        app->log_.error("playing with a store in memory: progress will not be kept until " + prefsPath + " is fixed");
        app->notice_ = "Progress will not be kept until the preference store is fixed:\n" + prefsPath;
        opened = PrefStore::open(":memory:", DamagedPolicy::Refuse);
        if (!opened.store) {
            error = opened.message;
            return nullptr;
        }
    }
    app->prefs_ = std::move(opened.store);
    // A frame does not wait on another process's lock; a write that cannot be made now fails and is told.
    app->prefs_->setLockWait(kLongestLockWaitInAFrame);
    app->prefs_->onWriteFailed([app = app.get()](const std::string& error) {
        app->log_.error(error);
        app->notice_ = "Progress could not be saved: " + error;
    });

    const std::string data = options.dataFolder.empty() ? SceneCatalogue::defaultDataFolder() : options.dataFolder;
    std::optional<Settings> settings = Settings::load(Settings::defaultsPath(data), options.settingsPath, error);
    if (!settings) return nullptr;

    app->scenes_ = std::make_unique<SceneCatalogue>(data, options.moreSceneFolders);
    EngineConfig config;
    config.registry = &registry;
    config.scenes = app->scenes_.get();
    config.prefs = app->prefs_.get();
    config.log = &app->log_;
    config.seed = options.seed;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    app->engine_ = std::make_unique<Engine>(config);
    addEngineSystems(*app->engine_);
    addAdsSystem(*app->engine_, *settings);
    // Only a player in front of a window gets a browser: headless runs log the store pages they open.
    addShareSystem(*app->engine_, *settings, options.windowed ? UrlOpening::Browser : UrlOpening::Log);
    return app;
}

App::~App() {
    // Scripts may write preferences as they go; the engine goes before the store it writes to.
    engine_.reset();
}

bool App::loadFirstScene() {
    return engine_->loadSceneNow(firstScene_);
}

void App::applyInput(double runTime, const std::vector<InputEvent>& more) {
    Input& input = engine_->input();
    input.beginFrame();
    if (releasePressNextFrame_) {
        input.pointerRelease();
        releasePressNextFrame_ = false;
    }
    std::vector<InputEvent> due = std::exchange(injected_, {});
    // Frame times are sums of the frame time; allow for their rounding when an event sits on a frame start.
    constexpr double kTolerance = 1e-9;
    while (input_ && nextEvent_ < input_->events.size() && input_->events[nextEvent_].t <= runTime + kTolerance)
        due.push_back(input_->events[nextEvent_++]);
    due.insert(due.end(), more.begin(), more.end());
    for (InputEvent& event : due) {
        // Applied at this frame's start, and recorded so: a replay applies it on the same frame.
        event.t = runTime;
        applyEvent(event);
    }
}

void App::applyEvent(const InputEvent& event) {
    if (recording_) recording_->write(event);
    Input& input = engine_->input();
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            input.pointerPress(*event.position);
            break;
        case InputEvent::Kind::PointerMove:
            input.pointerMove(*event.position);
            break;
        case InputEvent::Kind::PointerUp:
            if (event.position) input.pointerMove(*event.position);
            input.pointerRelease();
            break;
        case InputEvent::Kind::KeyDown:
            input.keyPress(event.name);
            break;
        case InputEvent::Kind::KeyUp:
            input.keyRelease(event.name);
            break;
        case InputEvent::Kind::Focus:
            // The finger or button may come up elsewhere; a held bow must not stay drawn forever.
            if (!event.flag && input.pointerHeld()) input.pointerRelease();
            engine_->notifyFocus(event.flag);
            break;
        case InputEvent::Kind::Pause:
            engine_->notifyPause(event.flag);
            if (auto* audio = audioOf(*engine_)) audio->setPaused(event.flag);
            break;
        case InputEvent::Kind::Press: {
            const ControlLocator* controls = engine_->system<ControlLocator>();
            const std::optional<Vec2> at = controls ? controls->locate(event.name) : std::nullopt;
            if (!at) {
                const std::string where =
                    event.line > 0 ? options_.inputPath + ":" + std::to_string(event.line) : "injected input";
                log_.error(where + ": there is no control named " + echo(event.name) + " on the screen to press");
                break;
            }
            // A tap: down on this frame, up on the next.
            input.pointerPress(*at);
            releasePressNextFrame_ = true;
            break;
        }
    }
}

bool App::stepFrame() {
    applyInput(runTime());
    if (driver_) driver_->drive(*engine_, runTime());
    engine_->frame(options_.frameSeconds);
    ++frame_;
    return !engine_->quitRequested() && !(driver_ && driver_->result());
}

void App::runUntil(double until) {
    // Frame times are sums of the frame time; allow for their rounding at the last frame.
    while (runTime() < until - 1e-9 && stepFrame()) {
    }
}

int App::runHeadless() {
    // A frame count takes precedence over seconds; with neither, the time limit is 0. The limit is
    // tested before each step, so a count of 0 runs no frame.
    if (options_.frames) {
        while (frame_ < *options_.frames && stepFrame()) {
        }
    } else {
        runUntil(options_.seconds.value_or(0.0));
    }
    log_.flush();
    if (driver_ && driver_->result()) std::printf("%s\n", driver_->result()->c_str());
    std::string error;
    // The driver's result is already printed by now, so a failed summary changes the exit code but
    // does not lose the result.
    if (!writeDump(error)) {
        log_.error(error);
        return kExitFailure;
    }
    return kExitOk;
}

bool App::writeDump(std::string& error) const {
    if (options_.dumpPath.empty()) return true;
    nlohmann::json dump{{"scene", engine_->activeSceneName()},
                        {"frame", engine_->time().frameCount()},
                        {"time", engine_->time().time()},
                        {"timeScale", engine_->time().timeScale()},
                        {"quit", engine_->quitRequested()}};
    if (!frameIntervals_.empty()) dump["frameIntervals"] = frameIntervals_;
    const std::string text = dump.dump(2) + "\n";
    if (options_.dumpPath == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream file(options_.dumpPath, std::ios::trunc);
    file << text;
    if (!file) {
        error = options_.dumpPath + ": cannot write the run summary";
        return false;
    }
    return true;
}

}  // namespace toval
