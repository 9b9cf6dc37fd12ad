#pragma once
// SDL, loaded only by a run that opens a window or the sound card. Linked in, SDL and the four dozen
// libraries it pulls along took most of a headless run's start; headless runs never need them. A page
// loads no libraries: the browser build links SDL in (sdl_linked.cpp).

#include <string>

#include <SDL.h>

namespace toval::sdl {

// Loads SDL's library and its functions, once per process; false with the reason in `error` when it
// cannot. The functions below may be called only after a successful open().
bool open(std::string& error);
bool isOpen();

// Every SDL function the game calls, as sdl::Name for SDL_Name.
// clang-format off
#define TOVAL_SDL_FUNCTIONS(X) \
    X(CloseAudioDevice) X(CreateWindow) X(DestroyWindow) X(GetCurrentAudioDriver) X(GetError) \
    X(GetWindowFlags) X(GetWindowSize) X(GL_CreateContext) X(GL_DeleteContext) X(GL_GetCurrentContext) \
    X(GL_GetDrawableSize) X(GL_GetProcAddress) X(GL_SetAttribute) X(GL_SetSwapInterval) X(GL_SwapWindow) \
    X(InitSubSystem) X(LockAudioDevice) X(OpenAudioDevice) X(OpenURL) X(PauseAudioDevice) \
    X(PollEvent) X(Quit) X(QuitSubSystem) X(SetClipboardText) X(SetEventFilter) \
    X(SetHint) X(SetWindowFullscreen) X(ShowWindow) X(TLSCleanup) X(UnlockAudioDevice) X(WasInit)
// clang-format on

#define TOVAL_SDL_DECLARE(name) extern decltype(&SDL_##name) name;
TOVAL_SDL_FUNCTIONS(TOVAL_SDL_DECLARE)
#undef TOVAL_SDL_DECLARE

}  // namespace toval::sdl
