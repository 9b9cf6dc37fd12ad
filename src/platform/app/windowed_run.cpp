#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "platform/app/scene_drawing.h"
#include "platform/audio/sound_source.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "platform/scene/scene_catalogue.h"

namespace toval {

namespace {

// A frame longer than this (a stall, a breakpoint) is counted as this long, so the game does not jump.
constexpr double kLongestFrame = 0.1;

// Writes what the player does as input-script lines, so a session can be replayed with --input.
class InputRecorder {
public:
    bool open(const std::string& path, std::string& error) {
        file_.open(path, std::ios::trunc);
        if (!file_) error = path + ": cannot write the recorded input";
        return bool(file_);
    }
    void record(const WindowEvents& events, double runTime) {
        if (!file_.is_open()) return;
        for (const PointerEvent& pointer : events.pointer) {
            const char* action = pointer.action == PointerAction::Down ? "down"
                                 : pointer.action == PointerAction::Up ? "up"
                                                                       : "move";
            file_ << nlohmann::json{{"t", runTime}, {"pointer", action}, {"x", pointer.position.x}, {"y", pointer.position.y}}
                         .dump()
                  << "\n";
        }
        for (const KeyEvent& key : events.keys)
            file_ << nlohmann::json{{"t", runTime}, {"key", key.key}, {"state", key.down ? "down" : "up"}}.dump() << "\n";
        if (events.focused) file_ << nlohmann::json{{"t", runTime}, {"focus", *events.focused}}.dump() << "\n";
        if (events.paused) file_ << nlohmann::json{{"t", runTime}, {"pause", *events.paused}}.dump() << "\n";
        file_.flush();
    }

private:
    std::ofstream file_;
};

void feedInput(Engine& engine, const WindowEvents& events) {
    Input& input = engine.input();
    for (const PointerEvent& pointer : events.pointer) {
        switch (pointer.action) {
            case PointerAction::Down: input.pointerPress(pointer.position); break;
            case PointerAction::Move: input.pointerMove(pointer.position); break;
            case PointerAction::Up:
                input.pointerMove(pointer.position);
                input.pointerRelease();
                break;
        }
    }
    for (const KeyEvent& key : events.keys) {
        if (key.down) input.keyPress(key.key);
        else input.keyRelease(key.key);
    }
    if (events.focused) engine.notifyFocus(*events.focused);
    if (events.paused) {
        engine.notifyPause(*events.paused);
        if (auto* audio = audioOf(engine)) audio->setPaused(*events.paused);
    }
    if (events.quitRequested) engine.quit();
}

}  // namespace

int App::runWindowed() {
    std::string error;
    WindowDef def;
    def.width = options_.width;
    def.height = options_.height;
    def.fullscreen = options_.fullscreen;
    std::unique_ptr<Window> window = Window::create(def, error);
    if (!window) {
        log_.error("cannot open the game's window: " + error);
        return kExitFailure;
    }
    RendererDef rendererDef;
    rendererDef.glsl = window->glslTarget();
    rendererDef.dataFolder = options_.dataFolder.empty() ? SceneCatalogue::defaultDataFolder() : options_.dataFolder;
    rendererDef.warn = [this](const std::string& warning) { log_.error(warning); };
    std::unique_ptr<Renderer> renderer = Renderer::create(rendererDef, error);
    if (!renderer) {
        log_.error("cannot draw in the game's window: " + error);
        return kExitFailure;
    }
    if (auto* audio = audioOf(*engine_)) {
        if (!audio->openDevice(error)) log_.error("no sound: " + error);
    }

    InputRecorder recorder;
    if (!options_.recordPath.empty() && !recorder.open(options_.recordPath, error)) {
        log_.error(error);
        return kExitFailure;
    }

    DrawList list;
    bool screenshotTaken = options_.screenshotPath.empty();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double runTime = 0.0;
    for (;;) {
        const WindowEvents& events = window->pollEvents();
        const glm::ivec2 size = window->drawableSize();
        engine_->setScreenSize(size.x, size.y);
        applyInput(runTime);
        feedInput(*engine_, events);
        recorder.record(events, runTime);

        const Clock::time_point now = Clock::now();
        const double frameSeconds = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        engine_->frame(float(frameSeconds));
        runTime += frameSeconds;

        buildDrawList(*engine_, list);
        renderer->draw(list, size.x, size.y);
        if (!screenshotTaken && runTime >= options_.screenshotAt) {
            screenshotTaken = true;
            if (!renderer->saveScreenshot(options_.screenshotPath, error)) log_.error(error);
        }
        window->swap();
        if (engine_->quitRequested()) break;
        if (options_.seconds && runTime >= *options_.seconds) break;
    }
    log_.flush();
    if (!writeDump(error)) {
        log_.error(error);
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace toval
