#include "platform/app/frame_loop.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace toval {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void nextFrame(void* frames) {
    auto* f = static_cast<Frames*>(frames);
    if (f->frame()) return;
    emscripten_cancel_main_loop();
    const int status = f->finish();
    delete f;
    // The page hears of the end (Module.onExit) and leaves the game.
    emscripten_force_exit(status);
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    // 0 frames a second: each frame when the browser draws (requestAnimationFrame). Does not return.
    emscripten_set_main_loop_arg(nextFrame, new Frames{std::move(frame), std::move(finish)}, 0, EM_TRUE);
    return 0;
}

}  // namespace toval
