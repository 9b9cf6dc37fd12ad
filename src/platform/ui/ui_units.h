#pragma once
// What the UI and the renderer share: the UI's virtual units (the screen's shorter side is kUiShorterSide
// units, the longer as long as its aspect makes it, origin at its centre, y up) and text alignment. Scaling
// with the shorter side keeps a phone held upright as usable as one held sideways.

#include <algorithm>

#include <glm/vec2.hpp>

namespace toval {

inline constexpr float kUiShorterSide = 720.0f;

// UI units in one pixel of a screen `screen` pixels large.
inline float uiUnitsPerPixel(glm::vec2 screen) {
    return kUiShorterSide / std::max(1.0f, std::min(screen.x, screen.y));
}

// The screen's size in UI units.
inline glm::vec2 uiScreenSize(glm::vec2 screen) {
    return screen * uiUnitsPerPixel(screen);
}

// UI units to pixels (origin bottom-left) on a screen of `screen` pixels, and back.
inline glm::vec2 uiToPixels(glm::vec2 ui, glm::vec2 screen) {
    return 0.5f * screen + ui / uiUnitsPerPixel(screen);
}
inline glm::vec2 pixelsToUi(glm::vec2 pixels, glm::vec2 screen) {
    return (pixels - 0.5f * screen) * uiUnitsPerPixel(screen);
}

// How a line of text sits on its anchor.
enum class TextAlign { Left, Center, Right };

}  // namespace toval
