#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/frame_loop.h"
#include "platform/app/scene_drawing.h"
#include "platform/audio/sound_source.h"
#include "platform/render/art_files.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/window/window.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/page_queries.h"
#endif

namespace toval {

namespace {

// A frame longer than this (a stall, a breakpoint) is counted as this long, so the game does not jump.
constexpr double kMostFrameSeconds = 0.1;

using Clock = std::chrono::steady_clock;

// The window's events in the input script's words, so that they take the same road as a script's.
std::vector<InputEvent> inputEventsOf(const WindowEvents& events) {
    std::vector<InputEvent> out;
    for (const PointerEvent& pointer : events.pointer) {
        InputEvent event;
        event.kind = pointer.action == PointerAction::Down ? InputEvent::Kind::PointerDown
                     : pointer.action == PointerAction::Up ? InputEvent::Kind::PointerUp
                                                           : InputEvent::Kind::PointerMove;
        event.position = pointer.position;
        out.push_back(event);
    }
    for (const KeyEvent& key : events.keys)
        out.push_back({.kind = key.down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, .name = key.key});
    if (events.focused) out.push_back({.kind = InputEvent::Kind::Focus, .flag = *events.focused});
    if (events.paused) out.push_back({.kind = InputEvent::Kind::Pause, .flag = *events.paused});
    return out;
}

}  // namespace

void App::openSound() {
    if (auto* audio = audioOf(*engine_)) audio->openDevice();
}

int App::runWindowed() {
    RendererDef rendererDef;
    rendererDef.glsl = Window::glslTarget();
    const std::string dataFolder =
        options_.dataFolder.empty() ? SceneCatalogue::defaultDataFolder() : options_.dataFolder;
    rendererDef.artFolder = bakedArtFolder(dataFolder);
    std::vector<DataError> textProblems;
    const std::optional<TextHalo> halo = loadTextHaloFile(textFileOf(dataFolder), textProblems);
    if (!halo) {
        for (const DataError& problem : textProblems) log_.error(problem.message());
        return kExitFailure;
    }
    rendererDef.textHalo = *halo;
    rendererDef.warn = [this](const std::string& warning) { log_.error(warning); };
    std::string error;
    WindowDef def;
    def.width = options_.width;
    def.height = options_.height;
    def.fullscreen = options_.fullscreen;
    // The driver takes most of a start to open the context; the sounds get ready meanwhile.
    std::unique_ptr<Window> window = Window::create(def, error, [&] {
        if (auto* audio = audioOf(*engine_)) audio->prepareSound();
    });
    if (!window) {
        log_.error("cannot open the game's window: " + error);
        return kExitFailure;
    }
    std::unique_ptr<Renderer> renderer = Renderer::create(rendererDef, error);
    if (!renderer) {
        log_.error("cannot draw in the game's window: " + error);
        return kExitFailure;
    }
    // Kept by the frames rather than by this call, whose stack the browser's frames outlive.
    struct Frames {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
        DrawList list;
        bool screenshotTaken = false;
        Clock::time_point last = Clock::now();
        double runTime = 0.0;
    };
    auto frames = std::make_shared<Frames>();
    frames->window = std::move(window);
    frames->renderer = std::move(renderer);
    frames->screenshotTaken = options_.screenshotPath.empty();
    auto frame = [this, frames] {
        Frames& f = *frames;
        // The sound card starts opening once the first frame is up, so the player sees the game no later for it;
        // until it is open the silent mixer keeps time, and what started plays on from where it is.
        if (frame_ == 1) openSound();
        const WindowEvents& events = f.window->pollEvents();
        const glm::ivec2 size = f.window->drawableSize();
        engine_->setScreenSize(size.x, size.y);
        applyInput(f.runTime, inputEventsOf(events));
        if (events.quitRequested) engine_->quit();

        const Clock::time_point now = Clock::now();
        const double interval = std::chrono::duration<double>(now - f.last).count();
        // Kept for --dump alone: a long session would otherwise grow the list for nothing.
        if (frame_ > 0 && !options_.dumpPath.empty()) frameIntervals_.push_back(interval);
        const double frameSeconds = std::min(interval, kMostFrameSeconds);
        f.last = now;
        engine_->frame(frameSeconds);
        f.runTime += frameSeconds;

        buildDrawList(*engine_, f.list);
        if (!notice_.empty()) addNotice(*engine_, notice_, f.list);
        f.renderer->draw(f.list, size.x, size.y);
        if (!f.screenshotTaken && f.runTime >= options_.screenshotAt) {
            f.screenshotTaken = true;
            std::string error;
            if (!f.renderer->saveScreenshot(options_.screenshotPath, error)) log_.error(error);
            // A run asked for a picture and no length ends with the picture.
            if (!options_.seconds) engine_->quit();
        }
        f.window->swap();
        if (engine_->quitRequested()) return false;
        ++frame_;
        if (options_.seconds && f.runTime >= *options_.seconds) return false;
        return !(options_.frames && frame_ >= *options_.frames);
    };
#ifdef __EMSCRIPTEN__
    answerPageQueries(*engine_);
#endif
    return runFrames(frame, [this] {
        log_.flush();
        std::string error;
        if (!writeDump(error)) {
            log_.error(error);
            return kExitFailure;
        }
        return kExitOk;
    });
}

}  // namespace toval
