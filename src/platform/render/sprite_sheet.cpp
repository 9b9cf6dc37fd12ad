/*
 * Paints each sprite recipe to a picture, packs the pictures into the shared atlas and keeps a
 * table of where each one landed. The table is sorted once at the end of build, and find relies on
 * that order for its binary search.
 */
#include "platform/render/sprite_sheet.h"

#include <algorithm>
#include <numeric>

#include "platform/render/sprite_art.h"

namespace toval {

std::unique_ptr<SpriteSheet> SpriteSheet::build(Atlas& atlas, const Font& titleFont, std::string& error) {
    const auto recipes = spriteRecipes();
    std::vector<Image> pictures;
    pictures.reserve(recipes.size());
    for (const SpriteRecipe& recipe : recipes) pictures.push_back(recipe.paint(titleFont).toImage());

    // Tallest first keeps the shelves full.
    std::vector<std::size_t> order(recipes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices and not the pictures, so that pictures[i] and recipes[i] still belong
    // together. The stable sort keeps recipe order among equal heights.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pictures[a].height > pictures[b].height; });

    auto sheet = std::make_unique<SpriteSheet>();
    for (std::size_t i : order) {
        const Image& picture = pictures[i];
        const auto rect = atlas.allocate(picture.width, picture.height);
        if (!rect) {
            error = "the sprite atlas is full at sprite '" + std::string(recipes[i].name) + "'";
            // Pictures placed before this point stay in the atlas.
            return nullptr;
        }
        atlas.blit(picture, *rect);
        // Pixels become UI units here: at 2 pixels per unit a picture 128 pixels wide is 64 units.
        // The border is divided alike.
        const glm::vec2 size = glm::vec2(picture.width, picture.height) / kSpritePixelsPerUnit;
        sheet->regions_.emplace_back(
            std::string(recipes[i].name),
            SpriteRegion{atlas.uv(*rect), size, recipes[i].border / kSpritePixelsPerUnit});
    }
    std::sort(sheet->regions_.begin(), sheet->regions_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return sheet;
}

const SpriteRegion* SpriteSheet::find(std::string_view name) const {
    const auto it = std::lower_bound(regions_.begin(), regions_.end(), name,
                                     [](const auto& entry, std::string_view n) { return entry.first < n; });
    return it != regions_.end() && it->first == name ? &it->second : nullptr;
}

// The views point into the sheet's own strings, so they must not outlive it.
std::vector<std::string_view> SpriteSheet::names() const {
    std::vector<std::string_view> out;
    out.reserve(regions_.size());
    for (const auto& entry : regions_) out.emplace_back(entry.first);
    return out;
}

}  // namespace toval
