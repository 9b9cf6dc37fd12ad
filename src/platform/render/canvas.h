#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/image.h"

namespace toval {

// Signed distances in pixels (negative inside) for drawing antialiased shapes on a Canvas.
namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float polygon(glm::vec2 p, std::span<const glm::vec2> corners);
// A band of `halfWidth` around the circle of `radius`, from `fromAngle` counter-clockwise to `toAngle`
// (radians from +x), with round ends.
float arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float fromAngle, float toAngle);
}  // namespace sdf

// A distance field sampled from a grid (text outlines); outside the grid it reads `outside`.
struct DistanceGrid {
    int width = 0;
    int height = 0;
    std::vector<float> distance;  // pixels, negative inside, rows from the bottom up
    float outside = 1e6f;

    float sample(glm::vec2 p) const;  // bilinear, p in grid pixels from the bottom-left
};

// Float RGBA drawing surface, premultiplied alpha, y up: pixel (x, y) has its centre at (x + 0.5, y + 0.5)
// counted from the bottom-left corner.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `paint(p)` (straight RGBA) over every pixel by how much of it lies inside `shape(p)`;
    // `softness` (pixels) widens the edge for shadows and glows. `shape` must not overstate the distance
    // to the shape (true distances or lower bounds, as the sdf functions give): tiles whose centre is
    // farther than their reach are skipped unseen.
    template <class Shape, class Paint>
    void fill(const Shape& shape, const Paint& paint, float softness = 1.0f) {
        constexpr int kTile = 8;
        const float reach = 0.5f * softness + 0.70711f * static_cast<float>(kTile);
        for (int ty = 0; ty < height_; ty += kTile) {
            for (int tx = 0; tx < width_; tx += kTile) {
                const glm::vec2 middle(static_cast<float>(tx + kTile / 2), static_cast<float>(ty + kTile / 2));
                if (shape(middle) > reach) continue;
                for (int y = ty; y < std::min(ty + kTile, height_); ++y) {
                    for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
                        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                        const float cover = glm::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
                        if (cover > 0.0f) blend(x, y, paint(p), cover);
                    }
                }
            }
        }
    }

    template <class Shape>
    void fill(const Shape& shape, glm::vec4 color, float softness = 1.0f) {
        fill(
            shape, [color](glm::vec2) { return color; }, softness);
    }

    // Writes a straight-alpha colour into one pixel, replacing what is there.
    void set(int x, int y, glm::vec4 color);

    // Premultiplied 8-bit copy, top row first.
    Image toImage() const;

private:
    void blend(int x, int y, glm::vec4 color, float cover);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;  // rows from the bottom up
};

}  // namespace toval
