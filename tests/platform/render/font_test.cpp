/*
 * Loads the default font and checks how text becomes placed glyphs. A string is decoded from
 * UTF-8, each line is laid out about the anchor by its measured width, and the lines are stacked
 * into a block centred on y = 0. Lengths are in units of the font size, so the tests can compare
 * advances, pens and line heights directly. Separate tests cover files that are not fonts and the
 * signed distance field of a single glyph.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "support/temp_file.h"

namespace toval {
namespace {

// One font serves the whole suite: it is loaded before the first test and deleted after the last,
// so a test must not free or replace it.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // release() hands ownership to the raw pointer, which TearDownTestSuite then deletes.
        // After a failed load the pointer is null and that delete does nothing.
        font_ = Font::load(kDefaultFontPath, error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static inline Font* font_ = nullptr;
};

TEST(FontLoad, NamesTheFileItCannotUse) {
    std::string error;
    EXPECT_EQ(Font::load("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);

    const auto notAFont = std::filesystem::path(test::tempFile("not-a-font.ttf"));
    std::ofstream(notAFont) << "these are not the glyphs you are looking for";
    // Emptied so that the next check can only be met by the second load's message.
    error.clear();
    EXPECT_EQ(Font::load(notAFont.string(), error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    std::filesystem::remove(notAFont);
}

TEST(Utf8, DecodesAndMarksBrokenSequences) {
    // A broken sequence costs one U+FFFD and only its own bytes: after a lone C3 the letter A is
    // still decoded. That literal is written in two pieces because a hex escape takes every hex
    // digit that follows, so A would become part of the number.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Az", U"Az"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8E\xAF", U"\U0001F3AF"},
        {"\xC3", U"\uFFFD"},
        {"\xC3"
         "A",
         U"\uFFFDA"},
        {"\xFF!", U"\uFFFD!"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(FontTest, MetricsAreInFontSizeUnits) {
    // The descent is negative, being below the baseline, so the subtraction gives the full height
    // of a line without its gap.
    EXPECT_NEAR(font_->ascent() - font_->descent(), 1.0f, 1e-3f);
    EXPECT_GT(font_->lineHeight(), 1.0f - 1e-3f);
    EXPECT_GT(font_->capHeight(), 0.5f);
    EXPECT_LT(font_->capHeight(), font_->ascent());
    EXPECT_GT(font_->advance(U'W'), font_->advance(U'i'));
}

TEST_F(FontTest, AlignsEachLineAboutTheAnchor) {
    // With a width of 2.4, for example, the first pen stands at 0 for Left and at -1.2 for Center,
    // and for Right the last glyph's advance ends at 0.
    const float width = measureText(*font_, "Hello").x;
    std::vector<PlacedGlyph> placed;
    layoutText(*font_, "Hello", TextAlign::Left, placed);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_FLOAT_EQ(placed.front().pen.x, 0.0f);
    // The same vector is passed again without a clear. layoutText must replace its contents, or
    // front() would still be the glyph placed at 0 by the Left call.
    layoutText(*font_, "Hello", TextAlign::Center, placed);
    EXPECT_NEAR(placed.front().pen.x, -0.5f * width, 1e-4f);
    layoutText(*font_, "Hello", TextAlign::Right, placed);
    EXPECT_NEAR(placed.back().pen.x + font_->advance(U'o'), 0.0f, 1e-4f);
}

TEST_F(FontTest, StacksLinesAndCentresTheBlock) {
    std::vector<PlacedGlyph> placed;
    layoutText(*font_, "Wide line\nab", TextAlign::Center, placed);
    // Nine glyphs for the first line, its space included, and two for the second. The line break
    // places none.
    ASSERT_EQ(placed.size(), 11u);
    const float top = placed.front().pen.y;
    const float bottom = placed.back().pen.y;
    EXPECT_NEAR(top - bottom, font_->lineHeight(), 1e-4f);
    // The block from the top line's ascender to the bottom line's descender sits centred on y = 0.
    EXPECT_NEAR((top + font_->ascent()) + (bottom + font_->descent()), 0.0f, 1e-4f);
    const glm::vec2 size = measureText(*font_, "Wide line\nab");
    // Two lines are one line step apart, and ascent minus descent adds the 1.0f. The width is that
    // of the wider line.
    EXPECT_NEAR(size.y, font_->lineHeight() + 1.0f, 1e-3f);
    EXPECT_NEAR(size.x, measureText(*font_, "Wide line").x, 1e-4f);
}

TEST_F(FontTest, GlyphsTheFontLacksBecomeQuestionMarks) {
    std::vector<PlacedGlyph> placed;
    layoutText(*font_, "a\xE4\xB8\xAD", TextAlign::Left, placed);  // a CJK character DejaVu does not have
    // The three bytes after the a decode to one character, so they take one place and not three.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].codepoint, U'?');
}

TEST_F(FontTest, GlyphFieldIsNegativeInsideTheOutline) {
    const Font::GlyphField field = font_->glyphField(U'I', 40.0f, 5.0f);
    ASSERT_GT(field.width, 0);
    // Rows are stored one after another, so this is the middle column of the middle row, which
    // falls within the stem of the I.
    const float middle = field.distance[static_cast<std::size_t>(field.height / 2) * field.width + field.width / 2];
    const float corner = field.distance[0];
    EXPECT_LT(middle, 0.0f);
    // Outside the outline the distance is positive, and at the corner it comes to about the 5.0f
    // that was asked for.
    EXPECT_NEAR(corner, 5.0f, 0.2f);
    // A space has no outline and gives a field of width 0, so check the width before reading
    // distance.
    EXPECT_EQ(font_->glyphField(U' ', 40.0f, 5.0f).width, 0);
}

}  // namespace
}  // namespace toval
