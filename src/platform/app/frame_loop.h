#pragma once
// The windowed run's frames. On the desktop a loop; in the browser the page draws when the browser is
// ready for a frame (requestAnimationFrame), so the call that starts the frames never returns: nothing
// the frames use may live on its stack.

#include <functional>

namespace toval {

// Calls `frame` once a frame until it returns false, then returns `finish()`'s exit status (the browser's
// ends the program with it).
int runFrames(std::function<bool()> frame, std::function<int()> finish);

}  // namespace toval
