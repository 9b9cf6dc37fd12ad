/*
 * Points the same function pointers at the linked-in SDL, so open() has nothing to load.
 */
#include "platform/sdl/sdl.h"

namespace toval::sdl {

#define TOVAL_SDL_DEFINE(name) decltype(&SDL_##name) name = &SDL_##name;
TOVAL_SDL_FUNCTIONS(TOVAL_SDL_DEFINE)
#undef TOVAL_SDL_DEFINE

bool open(std::string&) {
    return true;
}

bool isOpen() {
    return true;
}

}  // namespace toval::sdl
