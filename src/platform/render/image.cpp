#include "platform/render/image.h"

#include <algorithm>
#include <cstddef>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace toval {

Image::Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

glm::u8vec4 Image::at(int x, int y) const {
    // Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92. Widening y first keeps the product out of int range limits.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Image::set(int x, int y, glm::u8vec4 rgba) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    pixels[i] = rgba.r;
    pixels[i + 1] = rgba.g;
    pixels[i + 2] = rgba.b;
    pixels[i + 3] = rgba.a;
}

namespace {

// One row of halved() from the two rows of `width` pixels it covers (the same row twice for a picture one
// row high), into `out`.
void halveRows(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::uint8_t* out) {
    const int stepX = width > 1 ? 1 : 0;
    for (int x = 0; x < std::max(width / 2, 1); ++x) {
        const std::size_t left = static_cast<std::size_t>(2 * x) * 4;
        const std::size_t right = left + stepX * 4;
        // Pairs along the row first, each mean rounded half up: to the bit what GL drivers' own mipmaps hold.
        for (std::size_t c = 0; c < 4; ++c) {
            const int upper = (top[left + c] + top[right + c] + 1) >> 1;
            const int lower = (bottom[left + c] + bottom[right + c] + 1) >> 1;
            out[x * 4 + c] = static_cast<std::uint8_t>((upper + lower + 1) >> 1);
        }
    }
}

}  // namespace

Image halved(const Image& image) {
    Image out(std::max(image.width / 2, 1), std::max(image.height / 2, 1));
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(2 * y) * stride;
        halveRows(top, image.height > 1 ? top + stride : top, image.width,
                  out.pixels.data() + static_cast<std::size_t>(y) * out.width * 4);
    }
    return out;
}

bool savePng(const std::string& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot save '" + path + "': the picture is empty";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        error = "cannot write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace toval
