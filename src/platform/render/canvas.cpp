/*
 * Draws antialiased shapes on the CPU. The sdf functions and DistanceGrid::sample give the
 * distance from a point to an edge, Canvas::fill in the header turns it into coverage and calls
 * blend, and toImage makes the 8-bit copy. Colours come in with straight alpha and are stored
 * premultiplied. Pixel positions are not range-checked, so callers keep them on the canvas.
 */
#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace toval {
namespace sdf {

float circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
    // Shrinks the box by the corner radius, which the return takes off again to round the corners.
    // Half size 10, radius 2, point (10, 0) from the centre: q = (2, -8), distance 2 + 0 - 2 = 0.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + cornerRadius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // The floor on the divisor lets a zero-length segment act as a disc around a.
    const float t = glm::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - halfWidth;
}

float polygon(glm::vec2 p, std::span<const glm::vec2> v) {
    // Distances stay squared until the end, so one root is enough. Needs at least one corner.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Flips for each edge crossed towards +x. Comparing both ends with the same strict test
        // counts a shared corner once and skips level edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float fromAngle, float toAngle) {
    const glm::vec2 q = p - centre;
    const float span = toAngle - fromAngle;
    float a = std::atan2(q.y, q.x) - fromAngle;
    // Wraps into one turn from fromAngle, so arcs may cross atan2's jump at pi: -3 - 3 = -6
    // becomes 0.283.
    a -= glm::two_pi<float>() * std::floor(a / glm::two_pi<float>());
    if (a <= span) return std::abs(glm::length(q) - radius) - halfWidth;
    const glm::vec2 from = centre + radius * glm::vec2(std::cos(fromAngle), std::sin(fromAngle));
    const glm::vec2 to = centre + radius * glm::vec2(std::cos(toAngle), std::sin(toAngle));
    return std::min(glm::length(p - from), glm::length(p - to)) - halfWidth;
}

}  // namespace sdf

float DistanceGrid::sample(glm::vec2 p) const {
    const glm::vec2 g = p - 0.5f;
    const int x0 = static_cast<int>(std::floor(g.x));
    const int y0 = static_cast<int>(std::floor(g.y));
    // All four neighbours must exist: a grid 4 wide answers for p.x from 0.5 to just under 3.5.
    if (x0 < 0 || y0 < 0 || x0 + 1 >= width || y0 + 1 >= height) return outside;
    const float fx = g.x - static_cast<float>(x0);
    const float fy = g.y - static_cast<float>(y0);
    auto at = [this](int x, int y) { return distance[static_cast<std::size_t>(y) * width + x]; };
    const float bottom = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
    const float top = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return glm::mix(bottom, top, fy);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

void Canvas::set(int x, int y, glm::vec4 color) {
    pixels_[static_cast<std::size_t>(y) * width_ + x] = glm::vec4(glm::vec3(color) * color.a, color.a);
}

void Canvas::blend(int x, int y, glm::vec4 color, float cover) {
    const float a = color.a * cover;
    glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

Image Canvas::toImage() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec4 c = glm::clamp(pixels_[static_cast<std::size_t>(y) * width_ + x], 0.0f, 1.0f);
            image.set(x, height_ - 1 - y, glm::u8vec4(glm::round(c * 255.0f)));
        }
    }
    return image;
}

}  // namespace toval
