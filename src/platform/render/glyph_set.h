#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/atlas.h"
#include "platform/render/font.h"

namespace toval {

// A glyph quad relative to its pen position, in font size units, and where it sits in the atlas.
struct AtlasGlyph {
    glm::vec2 offset{0.0f};  // bottom-left corner from the pen on the baseline
    glm::vec2 size{0.0f};    // zero for blank glyphs
    glm::vec4 uv{0.0f};      // u0, v0, u1, v1
};

// A glyph set's slots: code points below this, printable ASCII among them.
inline constexpr std::size_t kGlyphSlots = 127;

// Distance-field glyphs of one font baked into the shared atlas, so labels stay sharp at any size.
// Covers printable ASCII (the game's texts are English); other code points draw as '?'.
class GlyphSet {
public:
    // Null with a message when the atlas has no room left. Keeps a reference to `font`.
    static std::unique_ptr<GlyphSet> bake(const Font& font, Atlas& atlas, std::string& error);
    // Glyphs baked before, by a set of the same font.
    GlyphSet(const Font& font, const std::array<AtlasGlyph, kGlyphSlots>& glyphs) : font_(font), glyphs_(glyphs) {}

    // How far out of the outline the distance field reaches, in font sizes.
    static constexpr float kFieldReach = 5.0f / 40.0f;
    // The field's value on the outline grown by `grow` font sizes (0.5 on the outline itself).
    static float edgeAt(float grow);

    // The atlas was cut down by shrinkToFit(), which returned `shrunk`.
    void fitTo(int shrunk);

    const Font& font() const { return font_; }
    const AtlasGlyph& glyph(char32_t c) const;
    const std::array<AtlasGlyph, kGlyphSlots>& glyphs() const { return glyphs_; }

private:
    explicit GlyphSet(const Font& font) : font_(font) {}

    const Font& font_;
    std::array<AtlasGlyph, kGlyphSlots> glyphs_{};
};

}  // namespace toval
