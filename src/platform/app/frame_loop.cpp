/*
 * Calls `frame` until it returns false, then returns `finish()`'s result.
 */
#include "platform/app/frame_loop.h"

namespace toval {

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

}  // namespace toval
