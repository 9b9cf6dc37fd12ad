/*
 * Builds the vertex list for UI sprites, labels and 3D texts. Each add call works out a placement,
 * in screen pixels for the UI and world space for 3D text, and passes it down to quad(), which
 * appends two triangles. Labels and texts go through glyphs(), sprites through the nine-slice
 * cuts. Vertices pile up in call order until clear(), so whatever must lie beneath has to be added
 * first.
 */
#include "platform/render/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace toval {
namespace {

glm::vec4 premultiplied(glm::vec4 c) {
    return {glm::vec3(c) * c.a, c.a};
}

// Nine-slice cuts along one axis: where the pieces start and end in the quad and in the texture.
struct Cuts {
    std::array<float, 4> at;
    std::array<float, 4> uv;
};

// Positions are centred on zero, so that a sprite turns about its middle. With size 10, before 8
// and after 12, `fit` is 0.5, the borders shrink to 4 and 6, and the cuts fall at -5, -1, -1 and
// 5: the middle piece is empty.
Cuts cuts(float size, float natural, float before, float after, float uv0, float uv1) {
    const float fit = before + after > size ? size / (before + after) : 1.0f;
    const float b = before * fit;
    const float a = after * fit;
    // Texture distance per natural unit. The uv cuts use the full `before` and `after`, so a
    // squeezed border still shows its whole picture.
    const float du = (uv1 - uv0) / natural;
    return {{-0.5f * size, -0.5f * size + b, 0.5f * size - a, 0.5f * size},
            {uv0, uv0 + before * du, uv1 - after * du, uv1}};
}

}  // namespace

SpriteBatch::SpriteBatch(const SpriteSheet& sheet, const GlyphSet& regular, const GlyphSet& bold, Warn warn,
                         TextHalo halo)
    : sheet_(sheet), regular_(regular), bold_(bold), warn_(std::move(warn)), halo_(halo) {}

// Corners run bottom-left, bottom-right, top-right, top-left, the order in which the uv pairs are
// handed out.
void SpriteBatch::quad(const std::array<glm::vec3, 4>& c, glm::vec4 uv, glm::vec4 color, glm::vec2 field) {
    const SpriteVertex v[4] = {{c[0], {uv.x, uv.y}, color, field},
                               {c[1], {uv.z, uv.y}, color, field},
                               {c[2], {uv.z, uv.w}, color, field},
                               {c[3], {uv.x, uv.w}, color, field}};
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// An unknown name gives the placeholder's region. This relies on the sheet holding kMissingSprite,
// as one made by SpriteSheet::build does.
const SpriteRegion& SpriteBatch::region(std::string_view name) {
    if (const SpriteRegion* found = sheet_.find(name)) return *found;
    // The name is recorded even when there is no `warn_`; the insertion succeeds only the first
    // time, which keeps a sprite drawn every frame from repeating the warning.
    if (reported_.emplace(name).second && warn_)
        warn_("unknown sprite '" + std::string(name) + "' (drawn as a magenta placeholder)");
    return *sheet_.find(kMissingSprite);
}

void SpriteBatch::addSprite(const UiSprite& sprite, glm::vec2 screen) {
    const bool known = sheet_.find(sprite.name) != nullptr;
    const SpriteRegion& r = region(sprite.name);
    // The placeholder ignores the sprite's tint, which could hide its magenta, but keeps its alpha
    // so that it still fades.
    const glm::vec4 color = premultiplied(known ? sprite.color : glm::vec4(1, 1, 1, sprite.color.a));
    const float scale = 1.0f / uiUnitsPerPixel(screen);
    const glm::vec2 centre = uiToPixels(sprite.center, screen);
    const float angle = glm::radians(sprite.rotation);
    const glm::vec2 ax(std::cos(angle), std::sin(angle));
    // The x axis turned a quarter counterclockwise: at 90 degrees `ax` is (0, 1) and `ay` is (-1,
    // 0).
    const glm::vec2 ay(-ax.y, ax.x);
    auto place = [&](float x, float y) { return glm::vec3(centre + (ax * x + ay * y) * scale, 0.0f); };

    // A negative size draws like a positive one, without mirroring, and cuts() relies on a size
    // that is not negative.
    const glm::vec2 size = glm::abs(sprite.size);
    const Cuts xs = cuts(size.x, r.size.x, r.border.x, r.border.z, r.uv.x, r.uv.z);
    const Cuts ys = cuts(size.y, r.size.y, r.border.y, r.border.w, r.uv.y, r.uv.w);
    const bool sliced = r.border != glm::vec4(0.0f);
    const int pieces = sliced ? 3 : 1;
    for (int j = 0; j < pieces; ++j) {
        for (int i = 0; i < pieces; ++i) {
            // Without borders the single piece runs from cut 0 to cut 3, the whole sprite.
            const int i1 = sliced ? i + 1 : 3;
            const int j1 = sliced ? j + 1 : 3;
            const float x0 = xs.at[static_cast<std::size_t>(i)];
            const float x1 = xs.at[static_cast<std::size_t>(i1)];
            const float y0 = ys.at[static_cast<std::size_t>(j)];
            const float y1 = ys.at[static_cast<std::size_t>(j1)];
            // Pieces squeezed to nothing, or a border side of zero width, add no vertices.
            if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) continue;
            quad({place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)},
                 {xs.uv[static_cast<std::size_t>(i)], ys.uv[static_cast<std::size_t>(j)],
                  xs.uv[static_cast<std::size_t>(i1)], ys.uv[static_cast<std::size_t>(j1)]},
                 color, kPlainSprite);
        }
    }
}

// Pens, offsets and glyph sizes are in font sizes; `place` scales them and moves them to the
// screen or the world.
void SpriteBatch::glyphs(const GlyphSet& set, std::string_view text, TextAlign align, glm::vec4 color, glm::vec2 field,
                         const std::function<glm::vec3(glm::vec2)>& place) {
    layoutText(set.font(), text, align, placed_);
    for (const PlacedGlyph& g : placed_) {
        const AtlasGlyph& glyph = set.glyph(g.codepoint);
        if (glyph.size.x <= 0.0f) continue;
        const glm::vec2 p0 = g.pen + glyph.offset;
        const glm::vec2 p1 = p0 + glyph.size;
        quad({place(p0), place({p1.x, p0.y}), place(p1), place({p0.x, p1.y})}, glyph.uv, color, field);
    }
}

void SpriteBatch::addLabel(const UiLabel& label, glm::vec2 screen) {
    const GlyphSet& set = label.bold ? bold_ : regular_;
    const float size = label.fontSize / uiUnitsPerPixel(screen);
    const glm::vec2 anchor = uiToPixels(label.center, screen);
    const auto place = [&](glm::vec2 p) { return glm::vec3(anchor + p * size, 0.0f); };
    // The halo's quads go in before the text's, so that the glyphs cover its inner part.
    if (halo_.rings(label.color)) {
        // Its outer edge a little softer than the glyphs' own, so that it reads as a halo rather than a stroke.
        const glm::vec4 shade = premultiplied(glm::vec4(glm::vec3(halo_.color), halo_.color.a * label.color.a));
        glyphs(set, label.text, label.align, shade, {2.0f, GlyphSet::edgeAt(halo_.width)}, place);
    }
    glyphs(set, label.text, label.align, premultiplied(label.color), kGlyphOutline, place);
}

void SpriteBatch::addText(const Text3dItem& text) {
    // A quaternion that is not of unit length would distort the glyphs as well as turn them.
    const glm::quat rotation = glm::normalize(text.rotation);
    glyphs(text.bold ? bold_ : regular_, text.text, text.align, premultiplied(text.color), kGlyphOutline,
           [&](glm::vec2 p) { return text.position + rotation * glm::vec3(p * text.size, 0.0f); });
}

glm::vec2 SpriteBatch::measure(std::string_view text, float fontSize, bool bold) const {
    return measureText((bold ? bold_ : regular_).font(), text) * fontSize;
}

}  // namespace toval
