#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace toval {

enum class PointerAction { Down, Move, Up };

// The primary pointer: the left mouse button or the first finger on the screen, whichever came first.
// Moves also come while nothing is held, from a hovering mouse.
struct PointerEvent {
    PointerAction action;
    glm::vec2 position;  // pixels of the drawable, origin bottom-left
};

struct KeyEvent {
    std::string key;  // "back" (Escape, Android's back key) or a letter "a".."z"
    bool down;        // false when released; key repeats are left out
};

// What happened since the previous poll.
struct WindowEvents {
    std::vector<PointerEvent> pointer;  // in arrival order; moves between two other events are merged
    bool pointerHeld = false;           // after these events
    glm::vec2 pointerPosition{0.0f};    // last known position, pixels, origin bottom-left
    std::vector<KeyEvent> keys;         // in arrival order
    bool resized = false;               // the drawable size may have changed
    bool quitRequested = false;         // window closed, or the system ends the app
    std::optional<bool> focused;        // the latest focus change, if any
    std::optional<bool> paused;         // entered the background (true) or came back (false), if so
    bool lowMemory = false;             // the system asks the app to free what it can

    // Forgets this poll's events, keeps the pointer state.
    void clearEvents();
};

// Turns SDL events into WindowEvents and merges mouse and touch into the primary pointer. Events SDL
// makes up from the other device (touch from mouse, mouse from touch) are ignored, so nothing doubles.
class EventTranslator {
public:
    // `windowSize` in window units (mouse coordinates), `drawableSize` in pixels.
    void translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize, WindowEvents& out);

private:
    enum class Owner { None, Mouse, Finger };

    void press(glm::vec2 position, WindowEvents& out);
    void move(glm::vec2 position, WindowEvents& out);
    void release(WindowEvents& out);

    Owner owner_ = Owner::None;
    SDL_FingerID finger_ = 0;
    glm::vec2 position_{0.0f};
};

// App lifecycle events (background, foreground, low memory, terminating) must be seen when they are sent,
// which on Android is outside the event loop: an SDL event filter records them here and drops them from
// the queue, and the next poll reads them.
class LifecycleWatch {
public:
    static int SDLCALL filter(void* watch, SDL_Event* event);

    // Moves what was recorded since the last call into `out`.
    void drain(WindowEvents& out);

private:
    static constexpr int kNoChange = -1;
    std::atomic<int> paused_{kNoChange};
    std::atomic<bool> lowMemory_{false};
    std::atomic<bool> terminating_{false};
};

}  // namespace toval
