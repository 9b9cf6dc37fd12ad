#pragma once

#include <optional>

#include <glm/vec4.hpp>

#include "platform/render/image.h"

namespace toval {

// A place in the atlas picture, pixels, y counted from the top row.
struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One texture that holds every sprite and glyph, so the whole UI layer is one draw call. Rows are packed
// on shelves with a gap between neighbours that filtering and mipmaps cannot bleed across.
class Atlas {
public:
    Atlas(int width, int height, int gap = 6);

    // Room for `width` x `height` pixels, or nullopt when the atlas is full.
    std::optional<AtlasRect> allocate(int width, int height);

    // Copies `picture` into `rect` and repeats its edge pixels into the gap around it.
    void blit(const Image& picture, AtlasRect rect);

    // Texture coordinates of `rect` once the picture is uploaded bottom row first:
    // (u0, v0) at its bottom-left, (u1, v1) at its top-right.
    glm::vec4 uv(AtlasRect rect) const;

    const Image& image() const { return image_; }

private:
    Image image_;
    int gap_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace toval
