#pragma once

#include <span>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/render/canvas.h"
#include "platform/render/font.h"

namespace toval {

// Sprites are painted at this many pixels per UI unit, so they stay crisp on screens taller than 720.
inline constexpr float kSpritePixelsPerUnit = 2.0f;

// How one named sprite of the sheet is painted at start-up.
struct SpriteRecipe {
    std::string_view name;
    glm::vec4 border;  // pixels kept unstretched at the left, bottom, right and top; zero stretches it all
    Canvas (*paint)(const Font& titleFont);
};

std::span<const SpriteRecipe> spriteRecipes();

}  // namespace toval
