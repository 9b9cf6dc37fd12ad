/*
 * Computes the pixels of each built-in texture from formulas. The painters pass a function from
 * unit-square position to colour to shadeSquare, which runs it for each pixel; grass and wood
 * build theirs from hashed lattice noise. The noise depends only on its coordinates, period and
 * fixed seeds, so repeated calls give the same picture. Names and kinds are matched through one
 * table indexed by the enum.
 */
#include "platform/render/textures.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/render/canvas.h"

namespace toval {
namespace {

// The order must follow TextureKind, since both lookups convert between index and kind with a
// plain cast.
constexpr std::array<std::string_view, kTextureKindCount> kNames{"white", "target", "grass",
                                                                 "wood",  "sky",    "checker"};

glm::vec4 rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
            static_cast<float>(hex & 255) / 255.0f, 1.0f};
}

// Mixes a lattice point and a seed into a repeatable value in [0, 1]. The arithmetic is unsigned
// because it is meant to wrap, which would be undefined for signed integers.
float hash(int x, int y, int seed) {
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
             static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Value noise on a lattice of `period` cells that wraps, so the texture tiles.
float noise(glm::vec2 p, int period, int seed) {
    const glm::vec2 i = glm::floor(p);
    const glm::vec2 f = p - i;
    // This curve has zero slope at 0 and 1, so neighbouring cells join without visible creases.
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    auto at = [&](int dx, int dy) {
        const int x = (static_cast<int>(i.x) + dx) % period;
        const int y = (static_cast<int>(i.y) + dy) % period;
        // The remainder of a negative number is negative in C++, so the period is added before the
        // second one: with period 4, -1 becomes 3. Going up, 4 becomes 0, which makes the last
        // cell blend into the first.
        return hash((x + period) % period, (y + period) % period, seed);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), s.x), glm::mix(at(0, 1), at(1, 1), s.x), s.y);
}

// Octaves of noise over the unit square `uv`, in [0, 1].
float fractal(glm::vec2 uv, int basePeriod, int octaves, int seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // Scaling uv by the same period that the lattice wraps at makes each octave meet itself at
        // the square's edges. Each octave has its own seed, so the layers don't repeat one
        // another.
        sum += weight * noise(uv * static_cast<float>(period), period, seed + o);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // The weights fall short of 1 (four octaves give 0.9375), so dividing by their sum restores
    // the full range. It needs at least one octave.
    return sum / total;
}

template <class Shade>
Image shadeSquare(int size, const Shade& shade) {
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, so uv stays strictly between 0 and 1.
            canvas.set(x, y,
                       shade(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) /
                             static_cast<float>(size)));
        }
    }
    return canvas.toImage();
}

Image targetFace() {
    constexpr int kSize = 512;
    const std::array<glm::vec4, 5> rings{rgb(0xFFD21F), rgb(0xE0262B), rgb(0x1E8FD8), rgb(0x1B1B1E),
                                         rgb(0xF4F2EA)};
    const glm::vec4 line = rgb(0x2A2A2A);
    const glm::vec4 centreMark = rgb(0x7A5A00);
    const float half = kSize * 0.5f;
    const float lineHalfWidth = 1.2f;
    return shadeSquare(kSize, [&](glm::vec2 uv) {
        const glm::vec2 p = (uv - 0.5f) * static_cast<float>(kSize);
        const float r = glm::length(p) / half;
        // A radius of 0.5 gives 2.5 and so band 2, the blue ring. The corners lie beyond radius 1
        // and are clamped to the outermost ring.
        const int band = glm::clamp(static_cast<int>(r * 5.0f), 0, 4);
        glm::vec4 c = rings[static_cast<std::size_t>(band)];
        // Distance in pixels to the nearest ring edge, for antialiased separating lines.
        const float edge = std::round(r * 5.0f);
        // One ring is 256 / 5 = 51.2 pixels wide, which turns the distance in rings into pixels.
        // The line is solid up to 0.7 pixels from the edge and gone at 1.7.
        const float toEdge = std::abs(r * 5.0f - edge) * half / 5.0f;
        // Leaves out edge 0, which is the centre point, and the edges past 5 that exist only in
        // the corners.
        if (edge >= 1.0f && edge <= 5.0f)
            c = glm::mix(c, line, glm::clamp(lineHalfWidth + 0.5f - toEdge, 0.0f, 1.0f));
        // The smaller of the two distances joins both strokes into one cross.
        const float mark =
            std::min(sdf::segment(p, {-7, 0}, {7, 0}, 1.0f), sdf::segment(p, {0, -7}, {0, 7}, 1.0f));
        return glm::mix(c, centreMark, glm::clamp(0.5f - mark, 0.0f, 1.0f));
    });
}

Image grass() {
    const glm::vec4 dark = rgb(0x3F7A2A);
    const glm::vec4 light = rgb(0x78B84A);
    const glm::vec4 dry = rgb(0x9DB055);
    return shadeSquare(256, [&](glm::vec2 uv) {
        const float base = fractal(uv, 4, 4, 11);
        const float blades =
            noise(glm::vec2(uv.x * 128.0f, uv.y * 48.0f), 128, 23) * noise(uv * 64.0f, 64, 5);
        // Patches start where the noise passes 0.55 and are full from 0.8; even there the dry
        // colour makes up only 35 percent.
        const float patches = glm::smoothstep(0.55f, 0.8f, fractal(uv, 2, 3, 31));
        glm::vec4 c = glm::mix(dark, light, glm::clamp(base * 0.9f + blades * 0.5f, 0.0f, 1.0f));
        return glm::mix(c, dry, patches * 0.35f);
    });
}

Image wood() {
    const glm::vec4 dark = rgb(0x6B4424);
    const glm::vec4 light = rgb(0xB07A45);
    return shadeSquare(256, [&](glm::vec2 uv) {
        const float warp = fractal(glm::vec2(uv.x, uv.y), 2, 3, 7);
        // Twelve whole cycles across the square let the stripes meet at the left and right edges.
        // The warp shifts them by up to three cycles.
        const float grain = 0.5f + 0.5f * std::sin((uv.x * 12.0f + warp * 3.0f) * 6.2831853f);
        const float fibres = noise(glm::vec2(uv.x * 128.0f, uv.y * 8.0f), 128, 3);
        return glm::mix(dark, light, glm::clamp(0.35f + 0.45f * grain + 0.25f * (fibres - 0.5f), 0.0f, 1.0f));
    });
}

Image sky() {
    const glm::vec4 zenith = rgb(0x3C78C8);
    const glm::vec4 horizon = rgb(0xCFE6F5);
    // An exponent below 1 leaves the horizon colour quickly: halfway up, the mix is already about
    // 62 percent zenith.
    return shadeSquare(256, [&](glm::vec2 uv) { return glm::mix(horizon, zenith, std::pow(uv.y, 0.7f)); });
}

Image checker() {
    const glm::vec4 a = rgb(0xD8D8D8);
    const glm::vec4 b = rgb(0x8C8C8C);
    return shadeSquare(256, [&](glm::vec2 uv) {
        // Eight squares a side is an even number, so column 7 differs in colour from column 0 and
        // the pattern carries on when repeated.
        const int cx = static_cast<int>(uv.x * 8.0f);
        const int cy = static_cast<int>(uv.y * 8.0f);
        return (cx + cy) % 2 == 0 ? a : b;
    });
}

}  // namespace

Image generateTexture(TextureKind kind) {
    switch (kind) {
        case TextureKind::Target:
            return targetFace();
        case TextureKind::Grass:
            return grass();
        case TextureKind::Wood:
            return wood();
        case TextureKind::Sky:
            return sky();
        case TextureKind::Checker:
            return checker();
        // White leaves the switch for the plain square below, which also serves a value outside
        // the enum.
        case TextureKind::White:
            break;
    }
    return shadeSquare(4, [](glm::vec2) { return glm::vec4(1.0f); });
}

std::optional<TextureKind> textureKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<TextureKind>(i);
    }
    return std::nullopt;
}

// The kind is used as an index unchecked, so it must be one of the enum's values.
std::string_view textureName(TextureKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace toval
