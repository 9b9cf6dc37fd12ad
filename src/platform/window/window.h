#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/shaders.h"
#include "platform/window/window_events.h"

namespace toval {

struct WindowDef {
    std::string title = "Toval";
    int width = 1280;  // window units
    int height = 720;
    bool fullscreen = false;  // the desktop's resolution, no mode change
    bool vsync = true;
    int multisample = 4;  // samples per pixel for smooth edges; 0 for none. None when refused or on a CPU rasteriser.
};

// The game's one SDL window with its OpenGL context (3.3 core; ES 3.0 on Android), current on the
// thread that created it. Touch and mouse are merged into one pointer; F11 toggles fullscreen.
class Window {
public:
    // Null with a message when SDL video, the window or the GL context cannot be had, or when a window
    // is already open. Never aborts. `meanwhile` is called once SDL's video is up, before the window and
    // its context open (most of a start): work it starts runs beside the driver. Not sooner: SDL may start
    // a process as its video starts (D-Bus), and a child forked while another thread holds a lock hangs.
    static std::unique_ptr<Window> create(const WindowDef& def, std::string& error,
                                          const std::function<void()>& meanwhile = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event; the result stays valid until the next call.
    const WindowEvents& pollEvents();
    void swap();

    glm::ivec2 drawableSize() const;  // pixels, what Renderer::draw wants
    glm::ivec2 windowSize() const;    // window units
    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    static GlslTarget glslTarget();  // the shading language of the context this platform opens

private:
    Window(SDL_Window* window, SDL_GLContext context);

    SDL_Window* window_;
    SDL_GLContext context_;
    EventTranslator translator_;
    LifecycleWatch lifecycle_;
    WindowEvents events_;
};

}  // namespace toval
