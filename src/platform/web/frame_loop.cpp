#include "platform/app/frame_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace toval {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finish;
};

Frames* running = nullptr;

void nextFrame(void* frames) {
    auto* f = static_cast<Frames*>(frames);
    if (f->frame()) return;
    running = nullptr;
    emscripten_cancel_main_loop();
    const int status = f->finish();
    delete f;
    // The page hears of the end (Module.onExit) and leaves the game.
    emscripten_force_exit(status);
}

// A hidden page gets no frames until it is shown, so the frame that tells the game it went to the background
// (and silences it) is run at once. The window's own listener, a capturing one, has queued the news by then.
EM_BOOL hidden(int, const EmscriptenVisibilityChangeEvent* change, void*) {
    if (change->hidden && running != nullptr) nextFrame(running);
    return EM_FALSE;
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    // 0 frames a second: each frame when the browser draws (requestAnimationFrame). Does not return.
    running = new Frames{std::move(frame), std::move(finish)};
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, hidden);
    emscripten_set_main_loop_arg(nextFrame, running, 0, EM_TRUE);
    return 0;
}

}  // namespace toval
