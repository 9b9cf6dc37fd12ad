#include "platform/web/browser_events.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/sdl/sdl.h"

namespace toval {
namespace {

void push(const SDL_Event& event) {
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

// The window's event filter takes the lifecycle events as they are pushed, as it does Android's.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* change, void*) {
    SDL_Event event{};
    event.type = change->hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    push(event);
    return EM_FALSE;
}

// The page keeps one history entry of its own above the one it was opened at: the back button takes the
// player back from it, and the page puts it back at once, so each press is one back key and the next press
// comes to the game too. Browsers skip entries made before the player touched the page when going back,
// so the entry is made again at the first touch or key.
// clang-format off
EM_JS(void, keepHistoryEntry, (), {
    const mark = {toval: 'game'};
    const keep = () => {
        if (!history.state || history.state.toval !== mark.toval) history.pushState(mark, "");
    };
    keep();
    addEventListener('pointerdown', keep, {once: true, capture: true});
    addEventListener('keydown', keep, {once: true, capture: true});
    addEventListener('popstate', () => {
        keep();
        _tovalBrowserBack();
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tovalBrowserBack() {
    SDL_Event event{};
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    push(event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    push(event);
}

void watchBrowserEvents() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, visibilityChanged);
    keepHistoryEntry();
}

}  // namespace toval
