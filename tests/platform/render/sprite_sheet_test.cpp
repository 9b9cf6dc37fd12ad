/*
 * Checks the painted sprite sheet, and the quads that SpriteBatch builds from it, on the CPU
 * without opening a window. The fixture paints the sprites and two glyph sets into one atlas,
 * keeps a copy, then cuts the atlas down and refits everything that points into it. Some tests
 * read the atlas pixels through each sprite's region; the others feed sprites, labels and world
 * text to a batch and measure its vertices. The atlas, sheet and glyphs are shared by the suite
 * and must stay unchanged, while batches and warnings belong to one test.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/sprite_batch.h"
#include "platform/render/sprite_sheet.h"

namespace toval {
namespace {

// The sheet, both glyph sets and their atlas, built once: painting them is the slow part.
class SpriteSheetTest : public ::testing::Test {
protected:
    // Order matters: the sprites and both glyph sets must be in the atlas before it is cut, and
    // the copies must be taken before the cut too. The raw pointers own their objects until
    // TearDownTestSuite().
    static void SetUpTestSuite() {
        std::string error;
        regular_ = Font::load(kDefaultFontPath, error).release();
        bold_ = Font::load(kDefaultBoldFontPath, error).release();
        ASSERT_TRUE(regular_ && bold_) << error;
        atlas_ = new Atlas(2048, 2048);
        std::vector<DataError> problems;
        const auto sprites = loadSpriteFile(TOVAL_SOURCE_DIR "/data/ui/sprites.json", problems);
        ASSERT_TRUE(problems.empty()) << problems.front().message();
        sheet_ = SpriteSheet::build(*atlas_, sprites, *bold_, error).release();
        ASSERT_NE(sheet_, nullptr) << error;
        regularGlyphs_ = GlyphSet::bake(*regular_, *atlas_, error).release();
        boldGlyphs_ = GlyphSet::bake(*bold_, *atlas_, error).release();
        ASSERT_TRUE(regularGlyphs_ && boldGlyphs_) << error;
        // As the renderer does: the atlas cut down to what it holds, every place in it fitted to match.
        uncut_ = new Image(atlas_->image());
        // Regions are copied by value, because fitTo() changes the ones inside the sheet.
        for (const std::string_view name : sheet_->names()) uncutRegions_.emplace_back(name, *sheet_->find(name));
        // All three holders of atlas places need the same result; one left out would keep
        // coordinates for the old height and show the wrong pixels.
        const int shrunk = atlas_->shrinkToFit();
        sheet_->fitTo(shrunk);
        regularGlyphs_->fitTo(shrunk);
        boldGlyphs_->fitTo(shrunk);
    }
    static void TearDownTestSuite() {
        delete boldGlyphs_;
        delete regularGlyphs_;
        delete sheet_;
        delete atlas_;
        delete uncut_;
        delete bold_;
        delete regular_;
    }

    // The callback keeps a pointer to the running test, so a batch must not outlive it.
    SpriteBatch batch() {
        return SpriteBatch(*sheet_, *regularGlyphs_, *boldGlyphs_,
                           [this](const std::string& m) { warnings_.push_back(m); });
    }

    // The sprite's pixels in the atlas picture (rows from the top).
    template <class Each>
    static void forEachPixel(const SpriteRegion& r, const Each& each, const Image* in = nullptr) {
        // Texture v runs upwards while rows run downwards, so the top edge `uv.w` gives the first
        // row: at height 512, 0.75 * 512 = 384 and y0 = 512 - 384 = 128. Adding 0.5 rounds to the
        // nearest pixel edge instead of cutting off a float that falls just short. When `in` is
        // given, the region must have been made for that picture.
        const Image& image = in ? *in : atlas_->image();
        const int x0 = static_cast<int>(r.uv.x * static_cast<float>(image.width) + 0.5f);
        const int x1 = static_cast<int>(r.uv.z * static_cast<float>(image.width) + 0.5f);
        const int y0 = image.height - static_cast<int>(r.uv.w * static_cast<float>(image.height) + 0.5f);
        const int y1 = image.height - static_cast<int>(r.uv.y * static_cast<float>(image.height) + 0.5f);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) each(image.at(x, y));
        }
    }

    // The name must exist in the sheet, as the result of find() is used unchecked.
    static int countPixels(const std::string& name, bool (*test)(glm::u8vec4)) {
        int count = 0;
        forEachPixel(*sheet_->find(name), [&](glm::u8vec4 c) { count += test(c) ? 1 : 0; });
        return count;
    }

    static inline Font* regular_ = nullptr;
    static inline Font* bold_ = nullptr;
    static inline Atlas* atlas_ = nullptr;
    static inline Image* uncut_ = nullptr;  // the atlas before it was cut down
    static inline std::vector<std::pair<std::string, SpriteRegion>> uncutRegions_;
    static inline SpriteSheet* sheet_ = nullptr;
    static inline GlyphSet* regularGlyphs_ = nullptr;
    static inline GlyphSet* boldGlyphs_ = nullptr;
    // Not static, so each test starts with an empty list.
    std::vector<std::string> warnings_;
};

// Must match the sprite file: the first test below compares the size of the sheet with this list,
// so a sprite added there has to be added here.
const char* const kGameSprites[] = {
    "LevelLock", "LevelUnlock",   "SoundOn",        "SoundOff",
    "MusicOn",   "MusicOff",      "LevelFailedTxt", "LevelCompletedTxt",
    "PausedTxt", "Button",        "ButtonPressed",  "ButtonDisabled",
    "Panel",     "Crosshair",     "Pause",          "Play",
    "Retry",     "Next",          "Prev",           "Close",
    "Home",      "Star",          "Coin",           "Arrow",
    "White",     "PauseDisabled", "Settings",       "DialogShade",
};

bool opaque(glm::u8vec4 c) {
    return c.a > 200;
}
// The alpha limit leaves out soft edges, where the red is blended with what lies beneath.
bool crossRed(glm::u8vec4 c) {
    return c.a > 200 && c.r > 180 && c.g < 90 && c.b < 90;
}

TEST_F(SpriteSheetTest, EveryGameSpriteIsPaintedInItsOwnPlaceInTheAtlas) {
    std::vector<glm::vec4> rects;
    for (const char* name : kGameSprites) {
        const SpriteRegion* r = sheet_->find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_GT(r->size.x, 0.0f);
        EXPECT_TRUE(r->uv.x >= 0.0f && r->uv.x < r->uv.z && r->uv.z <= 1.0f) << name;
        EXPECT_TRUE(r->uv.y >= 0.0f && r->uv.y < r->uv.w && r->uv.w <= 1.0f) << name;
        int pixels = 0;
        forEachPixel(*r, [&](glm::u8vec4) { ++pixels; });
        // At least a twentieth of the pixels must be opaque; this catches a sprite that has a
        // place but was hardly painted.
        EXPECT_GT(countPixels(name, opaque), pixels / 20) << name << " is nearly empty";
        rects.push_back(r->uv);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const glm::vec4& a = rects[i];
            const glm::vec4& b = rects[j];
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Sharing an edge is allowed, as the end of a region is exclusive.
            const bool apart = a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y;
            EXPECT_TRUE(apart) << kGameSprites[i] << " overlaps " << kGameSprites[j];
        }
    }
    // The sheet itself answers null for an unknown name; putting the placeholder in its place is
    // the batch's work.
    EXPECT_EQ(sheet_->find("NoSuchSprite"), nullptr);
    // Besides the game's sprites the sheet holds only its plain circle and the placeholder.
    EXPECT_EQ(sheet_->names().size(), std::size(kGameSprites) + 2);
}

TEST_F(SpriteSheetTest, TheCutAtlasHoldsEverySpriteAsPaintedAtTheSamePlace) {
    const int height = atlas_->image().height;
    EXPECT_LT(height, uncut_->height);
    // A power of two has a single bit set: 512 & 511 is 0, while 768 & 767 is 512.
    EXPECT_EQ(height & (height - 1), 0) << "a power of two";
    for (const auto& [name, uncut] : uncutRegions_) {
        SCOPED_TRACE(name);
        const SpriteRegion& cut = *sheet_->find(name);
        EXPECT_EQ(cut.uv.x, uncut.uv.x);
        EXPECT_EQ(cut.uv.z, uncut.uv.z);
        // The cut removes rows at the bottom, so a sprite keeps its distance from the top in
        // pixels while its share of the height grows. Cut from 2048 to 1024, a v of 0.75 is 0.25
        // from the top, becomes 0.5 from the top, and so ends as v = 0.5. The ratio is a power of
        // two, which lets the test ask for exact equality.
        EXPECT_EQ(1.0f - cut.uv.y, (1.0f - uncut.uv.y) * static_cast<float>(uncut_->height / height));
        std::vector<glm::u8vec4> before;
        std::vector<glm::u8vec4> after;
        forEachPixel(
            uncut, [&](glm::u8vec4 c) { before.push_back(c); }, uncut_);
        forEachPixel(cut, [&](glm::u8vec4 c) { after.push_back(c); });
        EXPECT_TRUE(before == after);
    }
}

TEST_F(SpriteSheetTest, OffIconsAreCrossedOutInRed) {
    EXPECT_GT(countPixels("SoundOff", crossRed), 300);
    EXPECT_GT(countPixels("MusicOff", crossRed), 300);
    // The plain icons must hold no such red at all, which shows that the pixels counted above come
    // from the cross.
    EXPECT_EQ(countPixels("SoundOn", crossRed), 0);
    EXPECT_EQ(countPixels("MusicOn", crossRed), 0);
}

TEST_F(SpriteSheetTest, TitlesAreAsWideAsTheirText) {
    const glm::vec2 failed = sheet_->find("LevelFailedTxt")->size;
    const glm::vec2 completed = sheet_->find("LevelCompletedTxt")->size;
    const glm::vec2 paused = sheet_->find("PausedTxt")->size;
    EXPECT_GT(completed.x, failed.x);
    EXPECT_GT(failed.x, paused.x);
    EXPECT_GT(paused.x, 2.5f * paused.y);
    // Height does not depend on the wording, so titles line up whichever one is shown.
    EXPECT_FLOAT_EQ(failed.y, paused.y);
}

TEST_F(SpriteSheetTest, PanelsStretchAndIconsDoNot) {
    for (const char* name : {"Button", "ButtonPressed", "ButtonDisabled", "Panel"}) {
        const SpriteRegion* r = sheet_->find(name);
        EXPECT_GT(r->border.x, 0.0f) << name;
        // The two opposite borders must leave some middle over, since that is the part that
        // stretches.
        EXPECT_LT(r->border.x + r->border.z, r->size.x) << name;
        EXPECT_LT(r->border.y + r->border.w, r->size.y) << name;
    }
    // With no border a sprite is drawn as one quad, which is why the tests below expect 6 vertices
    // for it.
    EXPECT_EQ(sheet_->find("Star")->border, glm::vec4(0.0f));
}

// With no vertices the result is inside out, lo above hi, so callers check the vertex count first.
std::pair<glm::vec2, glm::vec2> bounds(const std::vector<SpriteVertex>& vertices) {
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const SpriteVertex& v : vertices) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    return {lo, hi};
}

TEST_F(SpriteSheetTest, SpritesLandWhereTheirUiUnitsSay) {
    // The sprite is centred at (100, -25) and measures 100 x 50 units. At 640 x 360 a unit is half
    // a pixel: the centre is at x = 320 + 50 and half the width is 25, giving 345 to 395. An
    // upright screen is 720 units across, so at 390 x 844 a unit is 390 / 720 = 0.54 pixels.
    const struct {
        glm::vec2 screen;
        glm::vec2 lo;
        glm::vec2 hi;
    } cases[] = {
        {{1280, 720}, {640 + 100 - 50, 360 - 25 - 25}, {640 + 100 + 50, 360 - 25 + 25}},
        {{640, 360}, {320 + 25, 180 - 25}, {320 + 75, 180}},
        {{720, 1280}, {360 + 100 - 50, 640 - 25 - 25}, {360 + 100 + 50, 640 - 25 + 25}},  // upright: 720 units across
        {{390, 844}, {195 + 50 * 390.0f / 720, 422 - 50 * 390.0f / 720}, {195 + 150 * 390.0f / 720, 422}},
    };
    for (const auto& c : cases) {
        SpriteBatch b = batch();
        b.addSprite(UiSprite{"Star", {100, -25}, {100, 50}, 0.0f, glm::vec4(1.0f)}, c.screen);
        ASSERT_EQ(b.vertices().size(), 6u);
        const auto [lo, hi] = bounds(b.vertices());
        EXPECT_NEAR(lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-3f);
    }
    SpriteBatch turned = batch();
    // A quarter turn about the centre swaps width and height.
    turned.addSprite(UiSprite{"Star", {0, 0}, {100, 50}, 90.0f, glm::vec4(1.0f)}, {1280, 720});
    const auto [lo, hi] = bounds(turned.vertices());
    EXPECT_NEAR(hi.x - lo.x, 50.0f, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 100.0f, 1e-3f);
}

TEST_F(SpriteSheetTest, NineSliceKeepsCornersAndShrinksThemWhenTooBig) {
    const SpriteRegion& r = *sheet_->find("Button");
    SpriteBatch wide = batch();
    // At this screen size a unit is a pixel, so the borders can be compared with vertex positions
    // directly.
    wide.addSprite(UiSprite{"Button", {0, 0}, {500, 100}, 0.0f, glm::vec4(1.0f)}, {1280, 720});
    ASSERT_EQ(wide.vertices().size(), 9u * 6u);
    std::vector<float> xs;
    for (const SpriteVertex& v : wide.vertices()) xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    // Neighbouring slices share their edges up to rounding, so values within a thousandth count as
    // one; unique() needs them sorted. Three columns leave four edges.
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[1] - xs[0], r.border.x, 1e-3f);
    EXPECT_NEAR(xs[3] - xs[2], r.border.z, 1e-3f);

    // Smaller than its corners: the corners shrink in proportion and nothing turns inside out.
    SpriteBatch small = batch();
    small.addSprite(UiSprite{"Button", {0, 0}, {40, 20}, 0.0f, glm::vec4(1.0f)}, {1280, 720});
    // The corners take up all the room, so the middle and the side slices vanish and four quads
    // remain.
    ASSERT_EQ(small.vertices().size(), 4u * 6u);
    const auto [lo, hi] = bounds(small.vertices());
    EXPECT_NEAR(hi.x - lo.x, 40.0f, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 20.0f, 1e-3f);
    const std::vector<SpriteVertex>& v = small.vertices();
    // Both borders shrink by the same factor: with equal ones each corner gets 20 of the 40
    // pixels.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 40.0f * r.border.x / (r.border.x + r.border.z), 1e-3f);
    for (std::size_t i = 0; i < v.size(); i += 6) {
        // In each quad the first step goes right and the second goes up; a slice turned inside out
        // would reverse one of them.
        EXPECT_GT(v[i + 1].position.x, v[i].position.x);
        EXPECT_GT(v[i + 2].position.y, v[i + 1].position.y);
    }
}

TEST_F(SpriteSheetTest, UnknownSpriteDrawsTheMagentaPlaceholderAndIsReportedOnce) {
    SpriteBatch b = batch();
    for (int frame = 0; frame < 3; ++frame) {
        // Clearing drops the vertices but not the memory of names already reported, so reusing one
        // batch for all frames is what this test depends on.
        b.clear();
        b.addSprite(UiSprite{"Bogus", {0, 0}, {10, 10}, 0.0f, {0.2f, 0.2f, 0.2f, 0.5f}}, {1280, 720});
    }
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("'Bogus'"), std::string::npos);
    const SpriteRegion& missing = *sheet_->find("Missing");
    ASSERT_EQ(b.vertices().size(), 6u);
    EXPECT_EQ(b.vertices()[0].uv, glm::vec2(missing.uv.x, missing.uv.y));
    // Vertex colours are premultiplied: white at alpha 0.5 is 0.5 in every channel, whereas the
    // grey tint would have given 0.1.
    EXPECT_EQ(b.vertices()[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f)) << "the tint is dropped, the alpha kept";
}

TEST_F(SpriteSheetTest, LabelsAlignAboutTheirAnchor) {
    const glm::vec2 screen(1280, 720);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SpriteBatch b = batch();
        UiLabel label;
        label.text = "Score 42";
        label.fontSize = 36.0f;
        label.align = align;
        b.addLabel(label, screen);
        ASSERT_EQ(b.vertices().size(), 7u * 6u);  // the space has no quad
        const auto [lo, hi] = bounds(b.vertices());
        // The anchor is the middle of the screen, x = 640. Left alignment starts the text there,
        // so its middle lies half a width further right; right alignment mirrors that.
        const float width = b.measure("Score 42", 36.0f, false).x;
        const float centre = 640.0f;
        const float expectedMiddle = align == TextAlign::Left     ? centre + 0.5f * width
                                     : align == TextAlign::Center ? centre
                                                                  : centre - 0.5f * width;
        // The tolerance is needed because the quads' bounds differ a little from the measured
        // width of the text.
        EXPECT_NEAR(0.5f * (lo.x + hi.x), expectedMiddle, 4.0f);
        EXPECT_NEAR(0.5f * (lo.y + hi.y), 360.0f, 8.0f);
        EXPECT_LT(hi.y - lo.y, 36.0f * 1.1f);
    }
}

// Light text is drawn over its halo: the same glyphs, in the same place, filled out to the grown outline;
// dark text gets none.
TEST_F(SpriteSheetTest, LightLabelsAreDrawnOverTheirHalo) {
    const glm::vec2 screen(1280, 720);
    const TextHalo halo{.color = {0.0f, 0.0f, 0.2f, 0.8f}, .width = 0.08f, .lightAbove = 0.5f};
    SpriteBatch b(*sheet_, *regularGlyphs_, *boldGlyphs_, nullptr, halo);
    UiLabel label;
    label.text = "Hi";
    label.color = {1.0f, 0.9f, 0.4f, 0.5f};
    b.addLabel(label, screen);
    const std::vector<SpriteVertex>& v = b.vertices();
    // Two letters, each drawn once as halo and once as text, with 6 vertices a quad.
    ASSERT_EQ(v.size(), 2u * 2u * 6u);
    // The whole halo comes first and the whole text after it, so no letter's halo covers its
    // neighbour.
    const std::size_t glyphs = v.size() / 2;
    for (std::size_t i = 0; i < glyphs; ++i) {
        EXPECT_EQ(v[i].position, v[glyphs + i].position);
        EXPECT_NEAR(v[i].field.y, GlyphSet::edgeAt(0.08f), 1e-6f) << "the halo reaches the grown outline";
        EXPECT_EQ(v[glyphs + i].field, kGlyphOutline);
    }
    // The field falls off away from a glyph, so a lower edge value means a larger outline.
    EXPECT_LT(GlyphSet::edgeAt(0.08f), 0.5f);
    EXPECT_GT(GlyphSet::edgeAt(kMostHaloWidth), 0.0f) << "the widest halo still lies inside the field";
    // Premultiplied, and as see-through as the text it rings.
    EXPECT_NEAR(v.front().color.a, 0.8f * 0.5f, 1e-6f);
    // Halo blue 0.2, times halo alpha 0.8, times text alpha 0.5, gives 0.08.
    EXPECT_NEAR(v.front().color.b, 0.2f * 0.8f * 0.5f, 1e-6f);

    b.clear();
    // Every channel is below the halo's `lightAbove` of 0.5, so this text counts as dark and has
    // just its own two quads.
    label.color = {0.1f, 0.1f, 0.3f, 1.0f};
    b.addLabel(label, screen);
    EXPECT_EQ(b.vertices().size(), 2u * 6u);
}

TEST_F(SpriteSheetTest, WorldTextRunsAlongItsLocalX) {
    SpriteBatch b = batch();
    Text3dItem text;
    text.text = "AB";
    text.position = {1, 2, 3};
    text.size = 1.0f;
    text.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // turned to face along +x
    b.addText(text);
    ASSERT_EQ(b.vertices().size(), 12u);
    // Yaw +90 turns local +x to world -z: the second letter lies at smaller z than the first.
    EXPECT_LT(b.vertices()[6].position.z, b.vertices()[0].position.z);
    // The letters are flat in their local x and y, and the turn maps neither to world x, so every
    // vertex stays at the text's own x of 1.
    for (const SpriteVertex& v : b.vertices()) EXPECT_NEAR(v.position.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace toval
