/*
 * Rasterises the printable ASCII glyphs of a font as distance fields, packs them into the shared
 * atlas and looks them up by code point. bake() stores offsets and sizes divided by the bake size,
 * so a label multiplies them by its own font size. If the atlas is later cut down, fitTo() must
 * rescale the stored UVs before they are used again.
 */
#include "platform/render/glyph_set.h"

#include <algorithm>

#include "platform/render/text_halo.h"

namespace toval {
namespace {

constexpr float kBakeSize = 40.0f;  // pixels per font size unit in the atlas
constexpr float kPadding = 5.0f;    // distance range kept around each outline, pixels
static_assert(GlyphSet::kFieldReach == kPadding / kBakeSize);
static_assert(kMostHaloWidth < GlyphSet::kFieldReach);

bool baked(char32_t c) {
    return c >= 32 && c <= 126;
}

}  // namespace

std::unique_ptr<GlyphSet> GlyphSet::bake(const Font& font, Atlas& atlas, std::string& error) {
    std::unique_ptr<GlyphSet> set(new GlyphSet(font));
    for (char32_t c = 0; c < set->glyphs_.size(); ++c) {
        // Skipped slots keep size zero, which fitTo() takes as the sign of a glyph without an
        // atlas rectangle.
        if (!baked(c) || !font.hasGlyph(c)) continue;
        const Font::GlyphField field = font.glyphField(c, kBakeSize, kPadding);
        if (field.width == 0) continue;
        const auto rect = atlas.allocate(field.width, field.height);
        if (!rect) {
            error = "the sprite atlas is full while baking glyphs";
            return nullptr;
        }
        Image picture(field.width, field.height);
        for (int y = 0; y < field.height; ++y) {
            for (int x = 0; x < field.width; ++x) {
                // Alpha 0.5 is the outline; the full padding either side maps to 0 and 1.
                const float d = field.distance[static_cast<std::size_t>(y) * field.width + x];
                // Distance d in pixels, positive outside: -5 gives 1, 0 gives 0.5 and 5 gives 0.
                const float a = std::clamp(0.5f - d / (2.0f * kPadding), 0.0f, 1.0f);
                // Field rows run from the bottom up and Image rows from the top down, hence the
                // flip.
                picture.set(x, field.height - 1 - y, {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f)});
            }
        }
        atlas.blit(picture, *rect);
        set->glyphs_[c] = {field.offset / kBakeSize, glm::vec2(field.width, field.height) / kBakeSize, atlas.uv(*rect)};
    }
    return set;
}

float GlyphSet::edgeAt(float grow) {
    // The same mapping as in bake(): a grow of 0.05 is 2 pixels, so the edge moves from 0.5 to
    // 0.3. At kFieldReach it arrives at 0, the end of the field.
    return 0.5f - grow * kBakeSize / (2.0f * kPadding);
}

void GlyphSet::fitTo(int shrunk) {
    for (AtlasGlyph& glyph : glyphs_)
        if (glyph.size.x > 0.0f) glyph.uv = fitUv(glyph.uv, shrunk);
}

const AtlasGlyph& GlyphSet::glyph(char32_t c) const {
    return glyphs_[c < glyphs_.size() && baked(c) ? c : U'?'];
}

}  // namespace toval
