#pragma once
// What the UI and the renderer share: the UI's virtual units (the screen is kUiReferenceHeight units high,
// as wide as its aspect makes it, origin at its centre, y up) and text alignment.

namespace toval {

inline constexpr float kUiReferenceHeight = 720.0f;

// How a line of text sits on its anchor.
enum class TextAlign { Left, Center, Right };

}  // namespace toval
