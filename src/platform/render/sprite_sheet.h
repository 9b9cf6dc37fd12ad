#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/atlas.h"
#include "platform/render/font.h"

namespace toval {

struct SpriteRegion {
    glm::vec4 uv{0.0f};      // u0, v0 (bottom-left), u1, v1 (top-right) in the atlas
    glm::vec2 size{0.0f};    // natural size, UI units
    glm::vec4 border{0.0f};  // UI units kept unstretched at the left, bottom, right and top (nine-slice)
};

// The named sprites of the game's UI, painted at start-up into the shared atlas:
//   White, Circle (plain shapes for tints), Missing (what an unknown name draws),
//   Button, ButtonPressed, ButtonDisabled, Panel (nine-sliced, stretch to any size),
//   LevelLock, LevelUnlock (level tiles), SoundOn, SoundOff, MusicOn, MusicOff, Pause, Play, Retry,
//   Next, Home (round icon buttons), Crosshair, Star, Coin, Arrow (points to +x),
//   LevelFailedTxt, LevelCompletedTxt, PausedTxt (titles).
class SpriteSheet {
public:
    // Null with a message when the atlas has no room left. `titleFont` paints the titles.
    static std::unique_ptr<SpriteSheet> build(Atlas& atlas, const Font& titleFont, std::string& error);

    const SpriteRegion* find(std::string_view name) const;  // null for an unknown name
    std::vector<std::string_view> names() const;

private:
    std::vector<std::pair<std::string, SpriteRegion>> regions_;  // sorted by name
};

}  // namespace toval
