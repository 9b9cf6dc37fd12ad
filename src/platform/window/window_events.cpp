/*
 * Turns SDL's events into the game's WindowEvents. EventTranslator gives the pointer to one owner
 * at a time, the mouse or one finger, from press to release, and ignores presses from the other
 * device meanwhile. LifecycleWatch works apart from it: its filter records app state changes as
 * SDL sends them, and drain hands them over at the next poll.
 */
#include "platform/window/window_events.h"

#include <glm/common.hpp>

namespace toval {
namespace {

// Mouse coordinates are window units from the top-left; take the pixel centre, from the bottom-left.
glm::vec2 mouseToPixels(int x, int y, glm::ivec2 window, glm::ivec2 drawable) {
    // The window size is raised to at least 1 so that a zero size does not divide by zero. With a
    // 1280x720 window and a 2560x1440 drawable the scale is 2, and the mouse at (0, 0) becomes (1,
    // 1439).
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(glm::max(window, glm::ivec2(1)));
    return {(static_cast<float>(x) + 0.5f) * scale.x, (static_cast<float>(window.y - y) - 0.5f) * scale.y};
}

// Finger coordinates are fractions of the window from the top-left.
glm::vec2 fingerToPixels(float x, float y, glm::ivec2 drawable) {
    return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
}

std::optional<std::string> keyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
    // SDL's keycodes for letters are their lower-case ASCII codes, so the cast gives the name
    // directly.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
    return std::nullopt;
}

}  // namespace

// pointerHeld and pointerPosition are left alone: they are state, and a poll without events must
// still report them.
void WindowEvents::clearEvents() {
    pointer.clear();
    keys.clear();
    resized = false;
    quitRequested = false;
    focused.reset();
    paused.reset();
    lowMemory = false;
}

void EventTranslator::press(glm::vec2 position, WindowEvents& out) {
    position_ = position;
    out.pointer.push_back({PointerAction::Down, position});
}

void EventTranslator::move(glm::vec2 position, WindowEvents& out) {
    position_ = position;
    // Only a move directly after another move is merged, so Down, Move, Move, Up becomes Down,
    // Move, Up with the later position, and the order around presses is kept.
    if (!out.pointer.empty() && out.pointer.back().action == PointerAction::Move) {
        out.pointer.back().position = position;
    } else {
        out.pointer.push_back({PointerAction::Move, position});
    }
}

// The Up event carries position_, so a caller that knows where the release happened sets it first.
// On loss of focus the last known position serves.
void EventTranslator::release(WindowEvents& out) {
    owner_ = Owner::None;
    out.pointer.push_back({PointerAction::Up, position_});
}

void EventTranslator::translate(const SDL_Event& e, glm::ivec2 window, glm::ivec2 drawable, WindowEvents& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::None)
                break;
            owner_ = Owner::Mouse;
            press(mouseToPixels(e.button.x, e.button.y, window, drawable), out);
            break;
        case SDL_MOUSEBUTTONUP:
            // A button release counts only if the mouse owns the pointer; one that follows a
            // release forced by focus loss is ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::Mouse)
                break;
            position_ = mouseToPixels(e.button.x, e.button.y, window, drawable);
            release(out);
            break;
        case SDL_MOUSEMOTION:
            // A hovering mouse moves the pointer too, so UI controls can light up under it.
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
            move(mouseToPixels(e.motion.x, e.motion.y, window, drawable), out);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) break;
            owner_ = Owner::Finger;
            finger_ = e.tfinger.fingerId;
            press(fingerToPixels(e.tfinger.x, e.tfinger.y, drawable), out);
            break;
        case SDL_FINGERMOTION:
            if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) break;
            move(fingerToPixels(e.tfinger.x, e.tfinger.y, drawable), out);
            break;
        case SDL_FINGERUP:
            // Lifting another finger does not end the press. Once the owning finger is up, fingers
            // still down do not take over; a new touch is needed.
            if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) break;
            position_ = fingerToPixels(e.tfinger.x, e.tfinger.y, drawable);
            release(out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat != 0) break;
            if (auto name = keyName(e.key.keysym.sym)) out.keys.push_back({std::move(*name), e.type == SDL_KEYDOWN});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.focused = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.focused = false;
                // The button may come up in another window; a held bow must not stay drawn forever.
                if (owner_ != Owner::None) release(out);
            }
            break;
        case SDL_QUIT:
            out.quitRequested = true;
            break;
        default:
            break;
    }
    // Written after ignored events too, so the two fields match the translator's state whatever
    // the event was.
    out.pointerHeld = owner_ != Owner::None;
    out.pointerPosition = position_;
}

// Returning 0 drops the event from SDL's queue and 1 lets it through. SDL may call the filter from
// another thread, which is why it touches only atomic fields.
int SDLCALL LifecycleWatch::filter(void* watch, SDL_Event* event) {
    auto* self = static_cast<LifecycleWatch*>(watch);
    switch (event->type) {
        case SDL_APP_DIDENTERBACKGROUND:
            self->paused_ = 1;
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            self->paused_ = 0;
            return 0;
        case SDL_APP_LOWMEMORY:
            self->lowMemory_ = true;
            return 0;
        case SDL_APP_TERMINATING:
            self->terminating_ = true;
            return 0;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
            return 0;
        default:
            return 1;
    }
}

void LifecycleWatch::drain(WindowEvents& out) {
    // The exchange reads and resets in one step, so a change recorded meanwhile is kept for the
    // next poll. Only the latest change survives: background then foreground between two polls
    // gives paused = false alone.
    if (const int paused = paused_.exchange(kNoChange); paused != kNoChange) out.paused = paused == 1;
    if (lowMemory_.exchange(false)) out.lowMemory = true;
    if (terminating_.exchange(false)) out.quitRequested = true;
}

}  // namespace toval
