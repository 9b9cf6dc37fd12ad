#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/ui_units.h"

namespace toval {

// The game's fonts, named once in the build (CMakeLists.txt), which paints their glyphs into the art.
inline constexpr const char* kDefaultFontPath = TOVAL_REGULAR_FONT;
inline constexpr const char* kDefaultBoldFontPath = TOVAL_BOLD_FONT;

// A TrueType face read from a file. Metrics are in units of the font size: a size of 1 spans from the
// lowest descender to the highest ascender.
class Font {
public:
    // Reads and checks the file; null with a message naming the path when it is missing or not a font.
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float ascent() const { return ascent_; }          // above the baseline, > 0
    float descent() const { return descent_; }        // below the baseline, < 0
    float lineHeight() const { return lineHeight_; }  // baseline to baseline
    float capHeight() const { return capHeight_; }    // top of 'H' above the baseline
    bool hasGlyph(char32_t c) const;
    float advance(char32_t c) const;
    float kerning(char32_t left, char32_t right) const;

    // A glyph's signed distance field drawn at `pixelHeight` for the font size, reaching `padding` pixels
    // beyond the outline. Empty (0 x 0) for blank glyphs such as the space.
    struct GlyphField {
        int width = 0;
        int height = 0;
        glm::vec2 offset{0.0f};       // bottom-left corner from the pen on the baseline, pixels, y up
        std::vector<float> distance;  // pixels, negative inside, rows from the bottom up
    };
    GlyphField glyphField(char32_t c, float pixelHeight, float padding) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    float capHeight_ = 0.0f;
    std::array<float, 256> advances_{};  // first 256 code points, the common case
    std::vector<float> asciiKerning_;    // printable ASCII pairs
};

// The code points of UTF-8 `text`; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Where each glyph's pen sits on its baseline, in font size units.
struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;
};

// Lays out `text` ("\n" starts a new line), each line aligned about x = 0, the block centred on y = 0.
// Code points the font lacks are drawn as '?'. Replaces the contents of `out`.
void layoutText(const Font& font, std::string_view text, TextAlign align, std::vector<PlacedGlyph>& out);

// Width of the widest line and height of the block, in font size units.
glm::vec2 measureText(const Font& font, std::string_view text);

}  // namespace toval
