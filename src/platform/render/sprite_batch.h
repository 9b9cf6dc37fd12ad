#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/glyph_set.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text_halo.h"

namespace toval {

struct SpriteVertex {
    glm::vec3 position;  // screen pixels for the UI, world metres for 3D text
    glm::vec2 uv;        // in the atlas
    glm::vec4 color;     // premultiplied alpha
    // x 0: a plain sprite; x > 0: a distance-field glyph, its edge x pixels soft where the field reads y (0.5
    // on the glyph's outline, less further out: a halo).
    glm::vec2 field;
};

// A plain sprite's field, and a glyph's own.
inline constexpr glm::vec2 kPlainSprite{0.0f, 0.5f};
inline constexpr glm::vec2 kGlyphOutline{1.0f, 0.5f};

// Turns UI sprites, labels and 3D texts into textured triangles over the one atlas (six vertices a quad),
// so the renderer draws them with few calls.
class SpriteBatch {
public:
    using Warn = std::function<void(const std::string&)>;

    // Keeps references to the sheet and glyph sets. `warn` hears of each unknown sprite name once. Labels that
    // `halo` rings are drawn over it.
    SpriteBatch(const SpriteSheet& sheet, const GlyphSet& regular, const GlyphSet& bold, Warn warn, TextHalo halo = {});

    void clear() { vertices_.clear(); }

    // UI items on a screen of `screen` pixels; vertex positions in pixels, origin bottom-left.
    void addSprite(const UiSprite& sprite, glm::vec2 screen);
    void addLabel(const UiLabel& label, glm::vec2 screen);
    // World-space glyphs.
    void addText(const Text3dItem& text);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }

    // Width and height of `text` at `fontSize`, in the units of the size.
    glm::vec2 measure(std::string_view text, float fontSize, bool bold) const;

private:
    void quad(const std::array<glm::vec3, 4>& corners, glm::vec4 uv, glm::vec4 color, glm::vec2 field);
    void glyphs(const GlyphSet& set, std::string_view text, TextAlign align, glm::vec4 color, glm::vec2 field,
                const std::function<glm::vec3(glm::vec2)>& place);
    const SpriteRegion& region(std::string_view name);

    const SpriteSheet& sheet_;
    const GlyphSet& regular_;
    const GlyphSet& bold_;
    Warn warn_;
    TextHalo halo_;
    std::set<std::string, std::less<>> reported_;
    std::vector<SpriteVertex> vertices_;
    std::vector<PlacedGlyph> placed_;
};

}  // namespace toval
