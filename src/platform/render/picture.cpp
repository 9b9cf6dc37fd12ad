/*
 * Paints a picture on the CPU from a list of steps, which are either patterns that set every pixel
 * or shapes filled with a paint. paintPicture first traces the texts into distance grids, which
 * also settles a side left at zero, then runs the steps in order on one canvas. A shape answers
 * with one signed distance per point, found by walking its tree of parts. A text has no grid until
 * traceTexts has run, so distances may be asked for only after that.
 */
#include "platform/render/picture.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace toval {
namespace {

// Texts are traced at half their size and read back at full size: soft enough for rims and shadows.
constexpr float kTextTraceScale = 2.0f;
constexpr float kTextPadding = 8.0f;  // traced pixels of room around the letters

// Unsigned arithmetic wraps on overflow, where signed would be undefined. The low 16 bits of the
// mixed value make the result: 0 gives 0.0 and 65535 gives 1.0.
float hash(int x, int y, int seed) {
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
             static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float latticeNoise(glm::vec2 p, int period, int seed) {
    const glm::vec2 i = glm::floor(p);
    const glm::vec2 f = p - i;
    // Eases the blend so that its slope is zero at the cell borders and no creases show: f = 0.25
    // gives 0.15625.
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    auto at = [&](int dx, int dy) {
        const int x = (static_cast<int>(i.x) + dx) % period;
        const int y = (static_cast<int>(i.y) + dy) % period;
        // A remainder keeps the sign of its left side, so the period is added and the remainder
        // taken again: -1 with period 4 becomes 3. The period must be above zero.
        return hash((x + period) % period, (y + period) % period, seed);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), s.x), glm::mix(at(0, 1), at(1, 1), s.x), s.y);
}

std::shared_ptr<const DistanceGrid> traceText(const Font& font, const std::string& text, float letterSize) {
    const float traced = letterSize / kTextTraceScale;
    const glm::vec2 extent = measureText(font, text) * traced;
    auto grid = std::make_shared<DistanceGrid>();
    // A measured width of 3 at letter size 32 is traced at 16: 3 * 16 + 2 * 8 = 64 cells, which
    // cover 128 picture pixels.
    grid->width = static_cast<int>(std::ceil(extent.x + 2.0f * kTextPadding));
    grid->height = static_cast<int>(std::ceil(extent.y + 2.0f * kTextPadding));
    // Cells start as far outside as the padding reaches, and glyphs can only lower them.
    grid->distance.assign(static_cast<std::size_t>(grid->width) * grid->height, kTextPadding);
    grid->outside = kTextPadding;
    std::vector<PlacedGlyph> placed;
    layoutText(font, text, TextAlign::Left, placed);
    const glm::vec2 origin(kTextPadding, 0.5f * static_cast<float>(grid->height));
    for (const PlacedGlyph& g : placed) {
        const Font::GlyphField field = font.glyphField(g.codepoint, traced, kTextPadding);
        // Rounded to whole cells, because the glyph's field is copied cell by cell without
        // resampling.
        const glm::ivec2 at = glm::ivec2(glm::round(origin + g.pen * traced + field.offset));
        for (int y = 0; y < field.height; ++y) {
            for (int x = 0; x < field.width; ++x) {
                const int gx = at.x + x;
                const int gy = at.y + y;
                if (gx < 0 || gy < 0 || gx >= grid->width || gy >= grid->height) continue;
                float& d = grid->distance[static_cast<std::size_t>(gy) * grid->width + gx];
                // The padded boxes of neighbouring letters overlap; the smaller distance joins
                // them, where plain copying would let one letter cut into the next.
                d = std::min(d, field.distance[static_cast<std::size_t>(y) * field.width + x]);
            }
        }
    }
    return grid;
}

// Traces every text of the shape and widens `reach` to the far corner of each text's box.
void traceTexts(Shape& shape, const Font& font, glm::vec2& reach) {
    if (shape.kind == Shape::Kind::Text) {
        shape.field = traceText(font, shape.text, shape.letterSize);
        reach = glm::max(reach, shape.point + glm::vec2(shape.field->width, shape.field->height) * kTextTraceScale);
    }
    for (Shape& part : shape.parts) traceTexts(part, font, reach);
}

}  // namespace

// Parts are asked at the already moved point, so the moves of nested shapes add up. Growing comes
// before the outline, so the band follows the grown edge.
float Shape::distance(glm::vec2 p) const {
    const glm::vec2 q = p - move;
    float d = 0.0f;
    switch (kind) {
        case Kind::Everything:
            d = -1.0f;
            break;
        case Kind::Circle:
            d = sdf::circle(q, point, radius);
            break;
        case Kind::Box:
            d = sdf::box(q, point, other, radius);
            break;
        case Kind::Segment:
            d = sdf::segment(q, point, other, halfWidth);
            break;
        case Kind::Polygon:
            d = sdf::polygon(q, corners);
            break;
        case Kind::Arc:
            d = sdf::arc(q, point, radius, halfWidth, from, to);
            break;
        case Kind::Ellipse: {
            // A circle squeezed in a turned frame: close enough to a true distance near the edge.
            const glm::vec2 r = q - point;
            const glm::vec2 turned(turn.x * r.x + turn.y * r.y, -turn.y * r.x + turn.x * r.y);
            // Exact on the edge, but short of the true distance farther out: with half sizes 10
            // and 4, a point 15 along the long axis gives 0.5 * 4 = 2, not 5.
            d = (glm::length(turned / other) - 1.0f) * std::min(other.x, other.y);
            break;
        }
        case Kind::Text:
            d = field->sample((q - point) / kTextTraceScale) * kTextTraceScale;
            break;
        case Kind::Above:
            d = y - q.y;
            break;
        case Kind::Union:
            d = parts[0].distance(q);
            for (std::size_t i = 1; i < parts.size(); ++i) d = std::min(d, parts[i].distance(q));
            break;
        case Kind::Intersect:
            d = parts[0].distance(q);
            for (std::size_t i = 1; i < parts.size(); ++i) d = std::max(d, parts[i].distance(q));
            break;
        case Kind::Cut:
            // Negating the second distance turns that shape inside out, so what remains is inside
            // the first and outside the second.
            d = std::max(parts[0].distance(q), -parts[1].distance(q));
            break;
    }
    d -= grow;
    return outlineHalfWidth >= 0.0f ? std::abs(d) - outlineHalfWidth : d;
}

glm::vec4 Paint::at(glm::vec2 p) const {
    if (!gradient) return top;
    return glm::mix(bottom, top, glm::clamp((p.y - bottomY) / (topY - bottomY), 0.0f, 1.0f));
}

float NoiseSpec::at(glm::vec2 uv) const {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    glm::vec2 cells = scale;
    int period = wrap;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * latticeNoise(uv * cells, period, seed + o);
        total += weight;
        weight *= 0.5f;
        cells *= 2.0f;
        // Grows along with the cells, so that every octave repeats over the same stretch of uv as
        // the first.
        period *= 2;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875 together; dividing by that brings the sum
    // back to 0..1. At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

float NoiseLayer::at(glm::vec2 uv) const {
    if (stripes) return 0.5f + 0.5f * std::sin((uv.x * stripeCount + bend.at(uv) * bendAmount) * 6.2831853f);
    float value = 1.0f;
    for (const NoiseSpec& noise : product) value *= noise.at(uv);
    return value;
}

glm::vec4 Pattern::at(glm::vec2 uv, float size) const {
    switch (kind) {
        case Kind::Rings: {
            const float half = size * 0.5f;
            const glm::vec2 p = (uv - 0.5f) * size;
            const auto count = static_cast<float>(colors.size());
            // Measured in rings: at size 100 with 5 colours, 25 pixels from the centre is 2.5,
            // which picks colour 2. Corners lie beyond the last ring and are clamped to its
            // colour.
            const float r = glm::length(p) / half * count;
            glm::vec4 c =
                colors[static_cast<std::size_t>(glm::clamp(static_cast<int>(r), 0, static_cast<int>(count) - 1))];
            // Distance in pixels to the nearest ring edge, for antialiased separating lines.
            const float edge = std::round(r);
            const float toEdge = std::abs(r - edge) * half / count;
            if (edge >= 1.0f && edge <= count)
                c = glm::mix(c, line, glm::clamp(lineHalfWidth + 0.5f - toEdge, 0.0f, 1.0f));
            return c;
        }
        case Kind::Checker: {
            const int cx = static_cast<int>(uv.x * static_cast<float>(cells));
            const int cy = static_cast<int>(uv.y * static_cast<float>(cells));
            return colors[(cx + cy) % 2 == 0 ? 0 : 1];
        }
        case Kind::Vertical:
            return glm::mix(colors[0], colors[1], std::pow(uv.y, curve));
        case Kind::Noise: {
            float value = bias;
            for (const NoiseLayer& layer : layers) value += layer.weight * layer.at(uv);
            const glm::vec4 c = glm::mix(colors[0], colors[1], glm::clamp(value, 0.0f, 1.0f));
            if (!patches) return c;
            return glm::mix(c, patchColor, glm::smoothstep(patchFrom, patchTo, patchNoise.at(uv)) * patchAmount);
        }
    }
    return colors[0];
}

Image paintPicture(const PictureDescription& picture, const Font& font) {
    // Copied because tracing writes the grids into the shapes, while `picture` is const.
    std::vector<PaintStep> steps = picture.steps;
    glm::vec2 reach(0.0f);
    for (PaintStep& step : steps) traceTexts(step.shape, font, reach);
    const int width = picture.size.x > 0 ? picture.size.x : static_cast<int>(reach.x);
    const int height = picture.size.y > 0 ? picture.size.y : static_cast<int>(reach.y);

    Canvas canvas(std::max(width, 1), std::max(height, 1));
    for (const PaintStep& step : steps) {
        if (step.isPattern) {
            // The width scales both axes, so squares and rings keep their shape in a picture that
            // is not square; in one of 200 by 100, uv.y ends near 0.5.
            const auto side = static_cast<float>(canvas.width());
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    canvas.set(x, y,
                               step.pattern.at(
                                   glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / side, side));
        } else {
            canvas.fill([&](glm::vec2 p) { return step.shape.distance(p); },
                        [&](glm::vec2 p) { return step.paint.at(p); }, step.softness);
        }
    }
    return canvas.toImage();
}

}  // namespace toval
