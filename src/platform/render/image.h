#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace toval {

// An 8-bit RGBA picture, rows from the top down (the order PNG files use).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int width, int height);  // transparent black

    // (x, y) with y counted from the top; the caller keeps them inside the picture.
    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 rgba);
};

// `image` at half its width and height (each at least 1), each pixel the mean of the two or four it covers
// (in the driver's rounding): the next mipmap level of a picture whose sides are powers of two.
Image halved(const Image& image);

// Writes `image` as a PNG file. On failure returns false and says which path could not be written.
bool savePng(const std::string& path, const Image& image, std::string& error);

}  // namespace toval
