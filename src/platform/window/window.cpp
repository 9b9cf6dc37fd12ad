#include "platform/window/window.h"

#include <atomic>

#include "platform/render/gl_api.h"
#include "platform/sdl/sdl.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_events.h"
#endif

namespace toval {
namespace {

// SDL has one event filter, so the game has one window.
std::atomic<bool> windowOpen{false};

// WebGL 2 is OpenGL ES 3.0.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr GlslTarget kGlsl = GlslTarget::Es300;
constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr int kMinor = 0;
constexpr int kLeastVersion = 30;
#else
constexpr GlslTarget kGlsl = GlslTarget::Desktop330;
constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr int kMinor = 3;
constexpr int kLeastVersion = 33;
#endif

// Opens the window and its context with `samples` per pixel (hidden when asked). On failure leaves `window` set
// when only the context was refused, for the message.
bool open(const WindowDef& def, int samples, bool hidden, SDL_Window*& window, SDL_GLContext& context) {
    sdl::GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
    sdl::GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl::GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
    sdl::GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl::GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl::GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    sdl::GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window = sdl::CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                               flags);
    if (window == nullptr) return false;
    context = sdl::GL_CreateContext(window);
    if (context != nullptr) return true;
    if (samples > 0) {
        sdl::DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

void closeVideo(SDL_Window* window, SDL_GLContext context) {
    if (context != nullptr) sdl::GL_DeleteContext(context);
    if (window != nullptr) sdl::DestroyWindow(window);
    sdl::QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL part to close frees SDL's own state too (hints, the D-Bus connection).
    if (sdl::WasInit(0) == 0) sdl::Quit();
    windowOpen = false;
}

std::unique_ptr<Window> fail(std::string& error, const std::string& message, SDL_Window* window = nullptr,
                             SDL_GLContext context = nullptr) {
    error = message;
    closeVideo(window, context);
    return nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowDef& def, std::string& error,
                                       const std::function<void()>& meanwhile) {
    if (windowOpen.exchange(true)) {
        error = "cannot open a second window: the game has one";
        return nullptr;
    }
    if (!sdl::open(error)) {
        windowOpen = false;
        return nullptr;
    }
    // The game merges mouse and touch itself; SDL's made-up events would arrive twice.
    sdl::SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl::SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (sdl::InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(error, std::string("cannot start SDL video: ") + sdl::GetError());
    if (meanwhile) meanwhile();

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // A rasteriser on the CPU spends half its frame on the samples: it gets a window without any. Which one
    // draws is known only from a context, so the multisampled window waits hidden until the driver has said.
    if (def.multisample > 0 && open(def, def.multisample, true, window, context)) {
        std::string unused;
        if (!gl::load(sdl::GL_GetProcAddress, unused) || gl::softwareRasteriser()) {
            sdl::GL_DeleteContext(context);
            sdl::DestroyWindow(window);
            window = nullptr;
            context = nullptr;
        } else {
            sdl::ShowWindow(window);
        }
    }
    if (context == nullptr && !open(def, 0, false, window, context)) {
        const std::string what = window == nullptr ? "cannot create the window"
                                                   : "cannot create an OpenGL 3." + std::to_string(kMinor) + " context";
        return fail(error, what + ": " + sdl::GetError(), window);
    }
    std::string missing;
    if (!gl::load(sdl::GL_GetProcAddress, missing))
        return fail(error, "cannot use the OpenGL context: " + missing, window, context);
    if (const int version = gl::version().number; version < kLeastVersion) {
        return fail(error,
                    "the OpenGL context is version " + std::to_string(version) + ", the game needs " +
                        std::to_string(kLeastVersion),
                    window, context);
    }
    // Vsync is a wish: some drivers refuse it, and the game still runs.
    sdl::GL_SetSwapInterval(def.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(window, context));
}

GlslTarget Window::glslTarget() {
    return kGlsl;
}

Window::Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    sdl::SetEventFilter(&LifecycleWatch::filter, &lifecycle_);
#ifdef __EMSCRIPTEN__
    watchBrowserEvents();
#endif
}

Window::~Window() {
    sdl::SetEventFilter(nullptr, nullptr);
    closeVideo(window_, context_);
}

const WindowEvents& Window::pollEvents() {
    events_.clearEvents();
    SDL_Event event;
    while (sdl::PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (event.key.repeat == 0) toggleFullscreen();
            continue;
        }
        translator_.translate(event, windowSize(), drawableSize(), events_);
    }
    lifecycle_.drain(events_);
    return events_;
}

void Window::swap() {
    sdl::GL_SwapWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size(0);
    sdl::GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size(0);
    sdl::GetWindowSize(window_, &size.x, &size.y);
    return size;
}

bool Window::fullscreen() const {
    return (sdl::GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
    sdl::SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace toval
