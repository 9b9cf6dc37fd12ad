#pragma once

#include <optional>
#include <utility>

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
    // Hands the picture over (to be uploaded); the atlas is left empty.
    Image release() { return std::move(image_); }

    // Cuts the picture to the smallest power-of-two height that holds everything placed in it and returns how
    // many times taller it was. Made with a power-of-two height, every uv() given out before stays exact
    // through fitUv(uv, that factor).
    int shrinkToFit();

private:
    Image image_;
    int gap_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

// A uv() of an atlas from before shrinkToFit() returned `shrunk`, for the cut picture.
glm::vec4 fitUv(glm::vec4 uv, int shrunk);

}  // namespace toval
