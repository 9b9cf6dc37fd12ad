/*
 * Turns pointer and key events fed between frames into per-frame answers. The press and release
 * methods set the held state and the one-frame flags, which last until beginFrame() clears them,
 * so a press and release within one frame show as both down and up.
 */
#include "platform/input/input.h"

namespace toval {

const Input::KeyState* Input::key(std::string_view name) const {
    auto it = keys_.find(std::string(name));
    return it == keys_.end() ? nullptr : &it->second;
}

bool Input::keyHeld(std::string_view name) const {
    const KeyState* state = key(name);
    return state && state->held && !state->taken;
}

bool Input::keyDown(std::string_view name) const {
    const KeyState* state = key(name);
    return state && state->down && !state->taken;
}

bool Input::keyUp(std::string_view name) const {
    const KeyState* state = key(name);
    // `taken` is not looked at here, so letting go of a taken key still reads as up.
    return state && state->up;
}

void Input::takeKey(std::string_view name) {
    auto it = keys_.find(std::string(name));
    if (it != keys_.end() && it->second.held) it->second.taken = true;
}

void Input::beginFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    for (auto& [name, state] : keys_) state.down = state.up = false;
}

void Input::pointerPress(Vec2 position) {
    pointerPosition_ = position;
    // A press while already held only moves the position, so the pointer does not go down twice.
    if (!pointerHeld_) {
        pointerDown_ = true;
        pressPosition_ = position;
    }
    pointerHeld_ = true;
}

void Input::pointerRelease() {
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::keyPress(const std::string& name) {
    KeyState& state = keys_[name];
    if (!state.held) state.down = true;
    state.held = true;
}

void Input::keyRelease(const std::string& name) {
    KeyState& state = keys_[name];
    if (state.held) state.up = true;
    state.held = false;
    state.taken = false;
}

}  // namespace toval
