#pragma once
// The primary pointer and the keys as this frame sees them. "Went down" and "went up" are true on exactly
// one frame. Pointer positions are pixels from the bottom-left corner of the screen.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/euler.h"

namespace toval {

class Input {
public:
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Where the pointer went down last; on the frame it went down it may since have moved.
    Vec2 pressPosition() const { return pressPosition_; }

    // Keys by name: "back" (Escape, Android's back key) and the letters "a" to "z".
    bool keyHeld(std::string_view key) const;
    bool keyDown(std::string_view key) const;
    bool keyUp(std::string_view key) const;
    // The press of `key` has been answered (the back key closed a dialog): it reads as neither down nor held
    // until it is let go, so no script acts on it a second time.
    void takeKey(std::string_view key);

    // Feeding, by the input source, between frames.
    void beginFrame();
    void pointerPress(Vec2 position);
    void pointerMove(Vec2 position) { pointerPosition_ = position; }
    void pointerRelease();
    void keyPress(const std::string& key);
    void keyRelease(const std::string& key);

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool taken = false;
    };
    const KeyState* key(std::string_view name) const;

    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    Vec2 pointerPosition_{0.0f};
    Vec2 pressPosition_{0.0f};
    std::unordered_map<std::string, KeyState> keys_;
};

}  // namespace toval
