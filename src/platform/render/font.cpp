/*
 * Reads a TrueType file through stb_truetype and lays text out with it. Font::load maps and checks
 * the file, then the constructor turns the metrics into units of the font size and fills the
 * advance and kerning tables. layoutText and measureText share the same steps: decode the UTF-8,
 * replace glyphs the font lacks, then walk the lines with advance and kerning, so a measured block
 * matches a laid out one. glyphField works apart from these, in pixels.
 */
#include "platform/render/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace toval {
namespace {

constexpr char32_t kFirstAscii = 32;
constexpr char32_t kLastAscii = 126;
constexpr std::size_t kAsciiCount = kLastAscii - kFirstAscii + 1;

bool isAscii(char32_t c) {
    return c >= kFirstAscii && c <= kLastAscii;
}

}  // namespace

struct Font::Face {
    // The file is mapped, not read: only the tables a run looks at come into memory.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // stb_truetype keeps pointers into data instead of copying, so the mapping must last as long
    // as this is used.
    stbtt_fontinfo info{};
    float unitScale = 1.0f;  // font units to font size units

    ~Face() {
        if (data) munmap(const_cast<unsigned char*>(data), size);
    }
};

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // A directory can be opened read-only too, hence the test for a regular file.
    if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (file >= 0) ::close(file);
        error = "cannot open the font file '" + path + "'";
        return nullptr;
    }
    // Owns the mapping from here on, so the failing return below unmaps it.
    auto face = std::make_unique<Face>();
    face->size = static_cast<std::size_t>(status.st_size);
    if (face->size >= 12) {
        // The mapping stays valid after the descriptor is closed.
        void* mapped = ::mmap(nullptr, face->size, PROT_READ, MAP_PRIVATE, file, 0);
        if (mapped != MAP_FAILED) face->data = static_cast<const unsigned char*>(mapped);
    }
    ::close(file);
    // A file too short or not mapped gets -1 and shares the error for a bad font.
    const int offset = face->data ? stbtt_GetFontOffsetForIndex(face->data, 0) : -1;
    if (offset < 0 || stbtt_InitFont(&face->info, face->data, offset) == 0) {
        error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    // Scales ascent minus descent to 1: with 1900 and -500 font units the scale is 1/2400, giving
    // an ascent of about 0.79 and a descent of about -0.21.
    face->unitScale = stbtt_ScaleForPixelHeight(&face->info, 1.0f);
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    const float s = face_->unitScale;
    ascent_ = static_cast<float>(ascent) * s;
    descent_ = static_cast<float>(descent) * s;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * s;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Without an 'H' outline capHeight_ stays 0.
    if (stbtt_GetCodepointBox(&face_->info, 'H', &x0, &y0, &x1, &y1) != 0) capHeight_ = static_cast<float>(y1) * s;
    for (char32_t c = 0; c < advances_.size(); ++c) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
        advances_[c] = static_cast<float>(advance) * s;
    }
    // Looks up all 95 x 95 pairs once, a row per left character and a column per right one;
    // kerning() must index it the same way.
    asciiKerning_.resize(kAsciiCount * kAsciiCount);
    for (char32_t a = kFirstAscii; a <= kLastAscii; ++a) {
        for (char32_t b = kFirstAscii; b <= kLastAscii; ++b) {
            asciiKerning_[(a - kFirstAscii) * kAsciiCount + (b - kFirstAscii)] =
                static_cast<float>(
                    stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(a), static_cast<int>(b))) *
                s;
        }
    }
}

Font::~Font() = default;

bool Font::hasGlyph(char32_t c) const {
    // Glyph index 0 is TrueType's "missing glyph".
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c)) != 0;
}

float Font::advance(char32_t c) const {
    if (c < advances_.size()) return advances_[c];
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
    return static_cast<float>(advance) * face_->unitScale;
}

float Font::kerning(char32_t left, char32_t right) const {
    if (isAscii(left) && isAscii(right))
        return asciiKerning_[(left - kFirstAscii) * kAsciiCount + (right - kFirstAscii)];
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right))) *
           face_->unitScale;
}

Font::GlyphField Font::glyphField(char32_t c, float pixelHeight, float padding) const {
    GlyphField field;
    constexpr unsigned char kEdge = 128;
    // Bytes fall by this much per pixel outwards from 128 at the outline, reaching 0 at padding
    // pixels; a padding of 8 gives 16 per pixel. Padding must be above zero, and whole, as the
    // call below cuts it to an int.
    const float perPixel = static_cast<float>(kEdge) / padding;
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    unsigned char* bitmap = stbtt_GetCodepointSDF(&face_->info, face_->unitScale * pixelHeight, static_cast<int>(c),
                                                  static_cast<int>(padding), kEdge, perPixel, &w, &h, &xoff, &yoff);
    if (bitmap == nullptr) return field;
    field.width = w;
    field.height = h;
    // stb_truetype counts y downwards from the baseline to the top row. With yoff -20 and h 24 the
    // bottom edge is 4 pixels below the baseline, so the offset is -4.
    field.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    field.distance.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Reads the rows in reverse, since the bitmap starts at the top and the field at the
            // bottom.
            const unsigned char v = bitmap[(h - 1 - y) * w + x];
            // Larger bytes lie inside, so the difference turns negative there: 160 at 16 per pixel
            // gives -2.
            field.distance[static_cast<std::size_t>(y) * w + x] =
                (static_cast<float>(kEdge) - static_cast<float>(v)) / perPixel;
        }
    }
    stbtt_FreeSDF(bitmap, nullptr);
    return field;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; a stray continuation byte gets -1.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: E2 82 AC starts as 2, then becomes 0x82 and
        // 0x20AC.
        char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            broken = broken || (next & 0xC0) != 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (broken) {
            out.push_back(U'\uFFFD');
            // Skips just the lead byte, so a good character after it survives: C3 41 reads as
            // U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Adds kerning between neighbours but not after the last glyph, the same steps as the pen in
// layoutText; change both together or alignment drifts.
float lineWidth(const Font& font, std::u32string_view line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.advance(line[i]);
        if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1]);
    }
    return width;
}

// Calls each at least once: empty text is one empty line, and a final newline adds another.
template <class EachLine>
void forEachLine(std::u32string_view text, const EachLine& each) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        each(text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start));
        if (end == std::u32string_view::npos) return;
        start = end + 1;
    }
}

std::u32string printable(const Font& font, std::string_view text) {
    std::u32string codepoints = decodeUtf8(text);
    for (char32_t& c : codepoints) {
        // Newlines stay, because the line split still needs them.
        if (c != U'\n' && !font.hasGlyph(c)) c = U'?';
    }
    return codepoints;
}

}  // namespace

void layoutText(const Font& font, std::string_view text, TextAlign align, std::vector<PlacedGlyph>& out) {
    out.clear();
    const std::u32string codepoints = printable(font, text);
    const auto lines = static_cast<float>(std::count(codepoints.begin(), codepoints.end(), U'\n') + 1);
    const float blockHeight = (lines - 1.0f) * font.lineHeight() + (font.ascent() - font.descent());
    // Puts the block's top at half its height. With ascent 0.8, descent -0.2 and line height 1,
    // two lines have baselines 0.2 and -0.8 and span 1 to -1.
    float baseline = 0.5f * blockHeight - font.ascent();
    forEachLine(codepoints, [&](std::u32string_view line) {
        const float width = lineWidth(font, line);
        float x = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -0.5f * width : -width;
        for (std::size_t i = 0; i < line.size(); ++i) {
            out.push_back({line[i], {x, baseline}});
            x += font.advance(line[i]);
            if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1]);
        }
        baseline -= font.lineHeight();
    });
}

glm::vec2 measureText(const Font& font, std::string_view text) {
    const std::u32string codepoints = printable(font, text);
    float widest = 0.0f;
    float lines = 0.0f;
    forEachLine(codepoints, [&](std::u32string_view line) {
        widest = std::max(widest, lineWidth(font, line));
        lines += 1.0f;
    });
    return {widest, (lines - 1.0f) * font.lineHeight() + (font.ascent() - font.descent())};
}

}  // namespace toval
