/*
 * Turns SDL's zero-for-success returns into results, filling `error` only when the SDL call itself
 * fails.
 */
#include "platform/share/desktop_os.h"

#include <SDL.h>

namespace toval {

ClipboardResult copyToClipboard(const std::string& text, std::string& error) {
    // `error` stays untouched here: a run without video is told apart from a refused copy.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ClipboardResult::NoWindow;
    if (SDL_SetClipboardText(text.c_str()) == 0) return ClipboardResult::Copied;
    error = SDL_GetError();
    return ClipboardResult::Failed;
}

bool openInBrowser(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace toval
