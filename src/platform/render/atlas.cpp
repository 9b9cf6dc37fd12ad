/*
 * Packs pictures left to right on shelves, opening a new shelf below when a row is full, and gives
 * their places as texture coordinates. A caller allocates a place first, then copies into it; once
 * the picture is cut shorter, coordinates taken earlier need fitUv.
 */
#include "platform/render/atlas.h"

#include <algorithm>

namespace toval {

Atlas::Atlas(int width, int height, int gap) : image_(width, height), gap_(gap), shelfX_(gap), shelfY_(gap) {}

std::optional<AtlasRect> Atlas::allocate(int width, int height) {
    if (shelfX_ + width + gap_ > image_.width) {
        shelfY_ += shelfHeight_ + gap_;
        shelfX_ = gap_;
        shelfHeight_ = 0;
    }
    if (shelfX_ + width + gap_ > image_.width || shelfY_ + height + gap_ > image_.height) return std::nullopt;
    const AtlasRect rect{shelfX_, shelfY_, width, height};
    shelfX_ += width + gap_;
    shelfHeight_ = std::max(shelfHeight_, height);
    return rect;
}

void Atlas::blit(const Image& picture, AtlasRect rect) {
    // Each neighbour fills its own half of the gap: with a gap of 6, three pixels a side, so
    // copies never overwrite each other.
    const int reach = gap_ / 2;
    for (int y = -reach; y < rect.height + reach; ++y) {
        for (int x = -reach; x < rect.width + reach; ++x) {
            const int sx = std::clamp(x, 0, picture.width - 1);
            const int sy = std::clamp(y, 0, picture.height - 1);
            image_.set(rect.x + x, rect.y + y, picture.at(sx, sy));
        }
    }
}

glm::vec4 Atlas::uv(AtlasRect rect) const {
    const auto w = static_cast<float>(image_.width);
    const auto h = static_cast<float>(image_.height);
    return {static_cast<float>(rect.x) / w, static_cast<float>(image_.height - rect.y - rect.height) / h,
            static_cast<float>(rect.x + rect.width) / w, static_cast<float>(image_.height - rect.y) / h};
}

int Atlas::shrinkToFit() {
    // With 300 rows used of 1024, the height halves once to 512 and the result is 2.
    const int used = shelfY_ + shelfHeight_ + gap_;
    int height = image_.height;
    while (height % 2 == 0 && height / 2 >= used) height /= 2;
    const int shrunk = image_.height / height;
    image_.pixels.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(height) * 4);
    image_.height = height;
    return shrunk;
}

// Distance from the top edge is what scales: with `shrunk` 2, v 0.75 becomes 1 - 0.25 * 2 = 0.5.
glm::vec4 fitUv(glm::vec4 uv, int shrunk) {
    const auto factor = static_cast<float>(shrunk);
    return {uv.x, 1.0f - (1.0f - uv.y) * factor, uv.z, 1.0f - (1.0f - uv.w) * factor};
}

}  // namespace toval
