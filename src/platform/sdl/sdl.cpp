/*
 * Fills the SDL function pointers at run time. The first open() runs load(), which opens the
 * library and looks up each function by name; later calls report that same outcome without another
 * try.
 */
#include "platform/sdl/sdl.h"

#include <dlfcn.h>

#include <mutex>

namespace toval::sdl {

#define TOVAL_SDL_DEFINE(name) decltype(&SDL_##name) name = nullptr;
TOVAL_SDL_FUNCTIONS(TOVAL_SDL_DEFINE)
#undef TOVAL_SDL_DEFINE

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

std::string openError;
bool opened = false;

// Sets opened only after the last lookup, so one missing function fails the whole load even though
// earlier pointers are already filled.
void load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        const char* why = dlerror();
        openError = std::string("cannot load SDL (") + kLibrary + "): " + (why ? why : "not found");
        return;
    }
#define TOVAL_SDL_LOAD(function)                                                       \
    function = reinterpret_cast<decltype(function)>(dlsym(library, "SDL_" #function)); \
    if (function == nullptr) {                                                         \
        openError = std::string("SDL (") + kLibrary + ") lacks SDL_" #function;        \
        return;                                                                        \
    }
    TOVAL_SDL_FUNCTIONS(TOVAL_SDL_LOAD)
#undef TOVAL_SDL_LOAD
    opened = true;
}

}  // namespace

bool open(std::string& error) {
    static std::once_flag once;
    // Threads that arrive during the first load wait here until it has finished.
    std::call_once(once, load);
    if (!opened) error = openError;
    return opened;
}

bool isOpen() {
    return opened;
}

}  // namespace toval::sdl
