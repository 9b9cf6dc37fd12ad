#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/art_files.h"
#include "platform/render/atlas.h"
#include "platform/render/font.h"

namespace toval {

// Sprites are painted at this many pixels per UI unit, so they stay crisp on screens taller than 720.
inline constexpr float kSpritePixelsPerUnit = 2.0f;

// What a name the sheet does not know draws: a magenta checkerboard no one takes for finished art.
inline constexpr std::string_view kMissingSprite = "Missing";

struct SpriteRegion {
    glm::vec4 uv{0.0f};      // u0, v0 (bottom-left), u1, v1 (top-right) in the atlas
    glm::vec2 size{0.0f};    // natural size, UI units
    glm::vec4 border{0.0f};  // UI units kept unstretched at the left, bottom, right and top (nine-slice)
};

// The named sprites of the game's UI, painted from their descriptions into the shared atlas when the game is
// built, and the Missing placeholder when the descriptions have none.
class SpriteSheet {
public:
    using Regions = std::vector<std::pair<std::string, SpriteRegion>>;  // sorted by name

    // Null with a message when the atlas has no room left. `titleFont` paints the sprites' texts.
    static std::unique_ptr<SpriteSheet> build(Atlas& atlas, const std::vector<SpriteDescription>& sprites,
                                              const Font& titleFont, std::string& error);

    // A sheet built before.
    explicit SpriteSheet(Regions regions) : regions_(std::move(regions)) {}
    SpriteSheet() = default;

    // The atlas was cut down by shrinkToFit(), which returned `shrunk`.
    void fitTo(int shrunk);

    const SpriteRegion* find(std::string_view name) const;  // null for an unknown name
    std::vector<std::string_view> names() const;
    const Regions& regions() const { return regions_; }

private:
    Regions regions_;
};

}  // namespace toval
