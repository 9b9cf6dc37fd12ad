#pragma once
// The dark halo drawn round light labels, so that they read over the sky and the 3D view as well as over a
// panel: the glyphs' own outline grown by `width` font sizes all round, filled with `color`, under the text.
// Its look is the designers' (data/ui/text.json).

#include <glm/vec4.hpp>

namespace toval {

// The glyphs' distance field reaches a little further out than this (GlyphSet::kFieldReach); the halo's
// soft outer edge needs the rest.
inline constexpr float kMostHaloWidth = 0.1f;

struct TextHalo {
    glm::vec4 color{0.0f};  // straight alpha
    float width = 0.0f;     // font sizes out from the glyphs' outline; 0 draws none
    float lightAbove = 0.5f;

    // Whether a label of `textColor` gets the halo: light text does (its weighted luminance is above
    // `lightAbove`); a dark rim under dark text would only thicken the letters.
    bool rings(glm::vec4 textColor) const;
};

}  // namespace toval
