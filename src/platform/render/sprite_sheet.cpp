/*
 * Paints the described sprites in parallel, packs them into the shared atlas and keeps a table
 * from name to region. build() gathers names, borders and pictures in lists that share an index,
 * adds the placeholder if needed, places the pictures by height and then sorts the table by name
 * for find(). After the atlas shrinks, fitTo() must bring the regions' uvs in line before they are
 * used for drawing.
 */
#include "platform/render/sprite_sheet.h"

#include <algorithm>
#include <future>
#include <numeric>

#include "platform/render/canvas.h"
#include "platform/render/picture.h"

namespace toval {
namespace {

Image missingPicture() {
    Canvas c(32, 32);
    c.fill([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    // Cells are 8 wide: at (10, 3) the sum is 1 + 0, odd, so the magenta stays; at (3, 3) it is 0
    // and the dark colour covers it.
    c.fill([](glm::vec2 p) { return (static_cast<int>(p.x) / 8 + static_cast<int>(p.y) / 8) % 2 == 0 ? -1.0f : 1.0f; },
           glm::vec4(32.0f / 255.0f, 0.0f, 32.0f / 255.0f, 1.0f));
    return c.toImage();
}

}  // namespace

std::unique_ptr<SpriteSheet> SpriteSheet::build(Atlas& atlas, const std::vector<SpriteDescription>& sprites,
                                                const Font& titleFont, std::string& error) {
    // Each sprite is painted on its own thread: painting is most of the art's making.
    std::vector<std::future<Image>> painting;
    painting.reserve(sprites.size());
    // The tasks share `titleFont` and refer to the caller's sprites; a future from std::async
    // waits for its task when destroyed, so none outlives this call.
    for (const SpriteDescription& sprite : sprites)
        painting.push_back(
            std::async(std::launch::async, [&sprite, &titleFont] { return paintPicture(sprite.picture, titleFont); }));
    std::vector<std::string> names;
    std::vector<glm::vec4> borders;
    std::vector<Image> pictures;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        names.push_back(sprites[i].name);
        borders.push_back(sprites[i].border);
        // Waiting in sprite order keeps the three lists aligned, whichever painting ends first.
        pictures.push_back(painting[i].get());
    }
    // The art files may draw the placeholder their own way; without one, or without the files, it is this.
    if (std::find(names.begin(), names.end(), kMissingSprite) == names.end()) {
        names.emplace_back(kMissingSprite);
        borders.emplace_back(0.0f);
        pictures.push_back(missingPicture());
    }

    // Tallest first keeps the shelves full.
    std::vector<std::size_t> order(pictures.size());
    // Indices are sorted instead of pictures, since names and borders must stay matched to them.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pictures[a].height > pictures[b].height; });

    auto sheet = std::make_unique<SpriteSheet>();
    for (std::size_t i : order) {
        const Image& picture = pictures[i];
        const auto rect = atlas.allocate(picture.width, picture.height);
        if (!rect) {
            error = "the sprite atlas is full at sprite '" + names[i] + "'";
            return nullptr;
        }
        atlas.blit(picture, *rect);
        // From pixels to UI units: at 2 pixels a unit, a 64 by 32 picture is 32 by 16 units, and a
        // border of 16 pixels is 8.
        const glm::vec2 size = glm::vec2(picture.width, picture.height) / kSpritePixelsPerUnit;
        sheet->regions_.emplace_back(names[i], SpriteRegion{atlas.uv(*rect), size, borders[i] / kSpritePixelsPerUnit});
    }
    std::sort(sheet->regions_.begin(), sheet->regions_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return sheet;
}

// Sizes and borders are in UI units and stay as they are. Each call starts from the uvs the last
// one left, so call it once for each shrink.
void SpriteSheet::fitTo(int shrunk) {
    for (auto& [name, region] : regions_) region.uv = fitUv(region.uv, shrunk);
}

const SpriteRegion* SpriteSheet::find(std::string_view name) const {
    const auto it = std::lower_bound(regions_.begin(), regions_.end(), name,
                                     [](const auto& entry, std::string_view n) { return entry.first < n; });
    return it != regions_.end() && it->first == name ? &it->second : nullptr;
}

// The views point into this sheet's strings and must not outlive them.
std::vector<std::string_view> SpriteSheet::names() const {
    std::vector<std::string_view> out;
    out.reserve(regions_.size());
    for (const auto& entry : regions_) out.emplace_back(entry.first);
    return out;
}

}  // namespace toval
