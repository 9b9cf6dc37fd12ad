/*
 * Stores and reads RGBA pixels in one tightly packed byte array and writes it out as a PNG through
 * stb_image_write.
 */
#include "platform/render/image.h"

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

bool savePng(const std::string& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot save '" + path + "': the picture is empty";
        return false;
    }
    // The last argument is the bytes per row; rows have no padding between them. stb returns 0 on
    // failure.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        error = "cannot write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace toval
