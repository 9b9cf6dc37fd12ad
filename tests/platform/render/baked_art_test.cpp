/*
 * Paints art in memory, bakes it to a folder, opens that folder again and demands the same
 * regions, glyphs and pixels. The baked pixels keep their bottom row first, so a painted image
 * goes through bottomUp before it is compared with what levelOf collects from the opened art.
 * Further tests hold the build's own art against the data in the source tree, pin the exact error
 * text for broken art files and damaged indexes, and check which folder the game picks. Tests that
 * write to disk do so in a Folder, and fonts() shares one pair of fonts among the tests that
 * paint.
 */
#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/art_baker.h"
#include "platform/render/baked_art.h"
#include "support/temp_file.h"

namespace toval {
namespace {

namespace fs = std::filesystem;

// A folder of this test's own, gone before and after.
class Folder {
public:
    // Clears what an earlier, interrupted run may have left. The folder itself is not created: a
    // test that puts files in it directly calls create_directories first, and the broken bake
    // relies on it being absent.
    explicit Folder(const std::string& name) : path_(test::tempFile(name)) { fs::remove_all(path_); }
    ~Folder() { fs::remove_all(path_); }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct Fonts {
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;
};

const Fonts& fonts() {
    // A function-local static, so the fonts are loaded on the first call and stay loaded until the
    // program ends. paintArt takes them by dereferencing these pointers.
    static const Fonts loaded = [] {
        std::string error;
        Fonts f{Font::load(kDefaultFontPath, error), Font::load(kDefaultBoldFontPath, error)};
        // EXPECT and not ASSERT: an ASSERT leaves with a bare return, which a function or lambda
        // that returns a value cannot do.
        EXPECT_TRUE(f.regular && f.bold) << error;
        return f;
    }();
    return loaded;
}

JsonFile parsed(std::string text, std::string name) {
    DataError error;
    std::optional<JsonFile> file = JsonFile::parse(std::move(text), std::move(name), error);
    EXPECT_TRUE(file) << error.message();
    return std::move(*file);
}

// `image` with its rows bottom first, as GL takes them and the baked art keeps them.
Image bottomUp(const Image& image) {
    Image out(image.width, image.height);
    // Bytes in a row, at four per pixel.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Row y lands at height - 1 - y: in a picture 3 rows high, row 0 goes to row 2, row 1 stays
    // and row 2 goes to row 0. The width does not change, so whole rows can be copied.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * stride));
    return out;
}

// Level `level` of `picture` as the game takes it, strip by strip.
std::vector<std::uint8_t> levelOf(const BakedArt& art, const BakedPicture& picture, int level) {
    // The strips are joined here in the order they arrive. The checks on y and next prove that
    // this order is the picture's own, with no gap, overlap or repeat.
    std::vector<std::uint8_t> pixels;
    int next = 0;
    DataError error;
    const bool read = art.readLevel(
        picture, level,
        [&](int y, int rows, int width, const std::uint8_t* strip) {
            // y is the strip's first row within the level, so it must equal the number of rows
            // already received.
            EXPECT_EQ(y, next);
            EXPECT_EQ(width, levelWidth(picture, level));
            next += rows;
            pixels.insert(pixels.end(), strip, strip + static_cast<std::ptrdiff_t>(rows) * width * 4);
        },
        error);
    EXPECT_TRUE(read) << error.message();
    // Catches a read that reports success but stops before the last row.
    EXPECT_EQ(next, levelHeight(picture, level));
    return pixels;
}

void expectSameRegions(const SpriteSheet::Regions& read, const SpriteSheet::Regions& painted) {
    // Ends the helper on a size mismatch, so that the loop cannot index past the shorter list. It
    // does not end the calling test, which goes on to its next check.
    ASSERT_EQ(read.size(), painted.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(painted[i].first);
        // Regions are compared by position, so the baked index must keep the painted order as well
        // as the names.
        EXPECT_EQ(read[i].first, painted[i].first);
        EXPECT_EQ(read[i].second.uv, painted[i].second.uv);
        EXPECT_EQ(read[i].second.size, painted[i].second.size);
        EXPECT_EQ(read[i].second.border, painted[i].second.border);
    }
}

// Both arrays have kGlyphSlots entries by type, so no size check is needed. Slots without a glyph
// are compared too and must read back as they were painted.
void expectSameGlyphs(const std::array<AtlasGlyph, kGlyphSlots>& read,
                      const std::array<AtlasGlyph, kGlyphSlots>& painted) {
    for (std::size_t c = 0; c < kGlyphSlots; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(read[c].offset, painted[c].offset);
        EXPECT_EQ(read[c].size, painted[c].size);
        EXPECT_EQ(read[c].uv, painted[c].uv);
    }
}

// Every picture, at every level, and every place in the atlas comes back as painted, to the bit.
TEST(BakedArt, WhatTheGameReadsIsWhatWasPaintedAtEveryLevel) {
    // One sprite with a border and one without, one filled with a flat colour and one with a
    // gradient, so that both forms of region and of paint go through the bake.
    const JsonFile spriteFile = parsed(R"({
        "Dot": {"size": [16, 8], "border": [2, 2, 2, 2],
                "paint": [{"fill": {"circle": [8, 4], "radius": 3}, "color": "#FF0000"}]},
        "Fade": {"size": [30, 10],
                 "paint": [{"gradient": {"top": "#FFFFFF", "bottom": "#000000", "topY": 10, "bottomY": 0}}]}
    })",
                                       "sprites.json");
    // Sides of 8 are powers of two, so this texture gets its whole chain of levels. It also sets
    // repeat to false, where the next one leaves the key out and must come back as true.
    const JsonFile mossFile = parsed(R"({"size": [8, 8], "repeat": false,
        "paint": [{"pattern": "checker", "colors": ["#000000", "#FFFFFF"], "cells": 2}]})",
                                     "moss.json");
    // 6 is not a power of two, so only level 0 is expected in the bake.
    const JsonFile oddFile = parsed(R"({"size": [6, 6], "paint": [{"color": "#123456"}]})", "odd.json");
    std::vector<DataError> errors;
    const std::vector<SpriteDescription> sprites = readSprites(spriteFile, errors);
    const std::vector<TextureDescription> textures{readTexture(mossFile, errors).value(),
                                                   readTexture(oddFile, errors).value()};
    // Both readers append to the same list, so one check covers the sprites and the textures.
    ASSERT_TRUE(errors.empty()) << errors.front().message();
    std::string error;
    const std::optional<PaintedArt> painted = paintArt(sprites, textures, *fonts().regular, *fonts().bold, error);
    ASSERT_TRUE(painted) << error;

    const Folder folder("baked-art-round-trip");
    ASSERT_TRUE(writeBakedArt(*painted, folder.path(), error)) << error;
    DataError problem;
    const std::optional<BakedArt> art = BakedArt::open(folder.path(), problem);
    ASSERT_TRUE(art) << problem.message();

    expectSameRegions(art->sprites(), painted->sprites);
    expectSameGlyphs(art->regularGlyphs(), painted->regularGlyphs);
    expectSameGlyphs(art->boldGlyphs(), painted->boldGlyphs);
    EXPECT_EQ(art->atlas().width, painted->atlas.width);
    EXPECT_EQ(art->atlas().height, painted->atlas.height);
    // bit_width counts the levels from a power of two down to 1: 8 is 1000 in binary, which gives
    // 4 levels, for 8, 4, 2 and 1.
    EXPECT_EQ(art->atlas().levels, std::bit_width(static_cast<unsigned>(painted->atlas.width)));
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print pixel values as EXPECT_EQ
    // would.
    EXPECT_TRUE(levelOf(*art, art->atlas(), 0) == bottomUp(painted->atlas).pixels);

    ASSERT_EQ(art->textures().size(), 2u);
    const BakedArt::Texture& moss = art->textures()[0];
    EXPECT_EQ(moss.name, "moss");
    EXPECT_FALSE(moss.repeat);
    ASSERT_EQ(moss.picture.levels, 4) << "8, 4, 2 and 1 pixels a side";
    // The expected chain starts from the flipped picture and is halved in step with k. The loop's
    // step also runs after the last level, so halved must accept a 1 x 1 picture, though that
    // result is not used.
    Image level = bottomUp(painted->textures[0].picture);
    for (int k = 0; k < moss.picture.levels; ++k, level = halved(level))
        EXPECT_TRUE(levelOf(*art, moss.picture, k) == level.pixels) << "level " << k;
    const BakedArt::Texture& odd = art->textures()[1];
    EXPECT_EQ(odd.name, "odd");
    EXPECT_TRUE(odd.repeat);
    EXPECT_EQ(odd.picture.levels, 1) << "sides that are not powers of two: the driver makes the levels";
    EXPECT_TRUE(levelOf(*art, odd.picture, 0) == bottomUp(painted->textures[1].picture).pixels);
}

// The build paints again whenever an art file or a font changes: the art it left is the data's as it is.
TEST(BakedArt, TheBuildsArtIsTheShippedArtAsItIsNow) {
    std::vector<DataError> errors;
    const auto sprites = loadSpriteFile(TOVAL_SOURCE_DIR "/data/ui/sprites.json", errors);
    const auto textures = loadTextureFolder(TOVAL_SOURCE_DIR "/data/textures", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().message();
    std::string error;
    const std::optional<PaintedArt> painted = paintArt(sprites, textures, *fonts().regular, *fonts().bold, error);
    ASSERT_TRUE(painted) << error;
    DataError problem;
    const std::optional<BakedArt> art = BakedArt::open(builtArtFolder(), problem);
    ASSERT_TRUE(art) << problem.message();

    expectSameRegions(art->sprites(), painted->sprites);
    expectSameGlyphs(art->boldGlyphs(), painted->boldGlyphs);
    EXPECT_TRUE(levelOf(*art, art->atlas(), 0) == bottomUp(painted->atlas).pixels);
    ASSERT_EQ(art->textures().size(), painted->textures.size());
    // One index serves all three lists, so the painted and the baked textures must both keep the
    // order that loadTextureFolder gave.
    for (std::size_t i = 0; i < textures.size(); ++i) {
        SCOPED_TRACE(textures[i].name);
        EXPECT_EQ(art->textures()[i].name, textures[i].name);
        EXPECT_EQ(art->textures()[i].repeat, textures[i].repeat);
        EXPECT_TRUE(levelOf(*art, art->textures()[i].picture, 0) == bottomUp(painted->textures[i].picture).pixels);
    }
}

// The build stops at a broken art file with the same words `toval scenes check` uses, and leaves no art.
TEST(BakedArt, ABrokenArtFileFailsTheBakeAtItsPlace) {
    const Folder folder("baked-art-broken");
    std::ostringstream err;
    // A relative path, so the test must run from the directory that holds tests/. The messages
    // begin with the path exactly as it is passed here.
    const std::string data = "tests/platform/render/art_check";
    EXPECT_FALSE(bakeArt(data, folder.path(), err));
    // The bake does not stop at the first problem: it reports both faults of the sprite and then
    // goes on to the textures. The order of the lines is part of the check, with the unknown key
    // at column 20 ahead of the missing colour at column 19.
    EXPECT_EQ(err.str(), data + "/ui/sprites.json:5:20: Gem.paint[0].colour: unknown key\n" + data +
                             "/ui/sprites.json:5:19: Gem.paint[0]: needs either 'color' or 'gradient'\n" + data +
                             "/textures/slate.json:1:18: repaet: unknown key\n");
    // The Folder constructor removed this path, so if it exists now the failed bake created it.
    EXPECT_FALSE(fs::exists(folder.path()));
}

// An index that is not the build's is refused with its place, before any pixel is read.
TEST(BakedArt, ADamagedIndexIsAnErrorAtItsPlace) {
    const Folder folder("baked-art-damaged");
    fs::create_directories(folder.path());
    // 256 bytes, just enough for one 8 x 8 picture of four bytes a pixel. The cases below count on
    // this size: four levels from 8 x 8 need (64 + 16 + 4 + 1) * 4 = 340 bytes, and a 4 x 4
    // texture at 200 would end at 264.
    std::ofstream(folder.file(kBakedArtPixels)) << std::string(64 * 4, 'x');
    const std::string index = folder.file(kBakedArtIndex);
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is what follows the index path: line, column, the key's path and the complaint.
    // The columns count characters in the text beside them, so an edit to a text can move its
    // column.
    const Case cases[] = {
        {R"([])", ":1:1: must be an object"},
        {R"({"sprites": {}, "glyphs": {"regular": [], "bold": []}, "textures": {}})", ":1:1: missing \"atlas\""},
        {R"({"atlas": {"size": [8, 8], "levels": 4, "at": 0}})",
         ":1:41: atlas.at: reaches past the end of art.rgba, 256 bytes"},
        {R"({"atlas": {"size": [8, 0], "levels": 1, "at": 0}})",
         ":1:24: atlas.size[1]: must be a whole number from 1 to 8192"},
        {R"({"atlas": {"size": [8, 8], "levels": 2, "at": 0}})",
         ":1:28: atlas.levels: must be 1 or every level down to 1 x 1"},
        {R"({"atlas": {"size": [8, 8], "levels": 1, "at": 0}, "sprites": {"Dot": {"uv": [0, 0, 1], "size": [1, 1], "border": [0, 0, 0, 0]}}})",
         ":1:71: sprites.Dot.uv: must be a list of 4 numbers"},
        {R"({"atlas": {"size": [8, 8], "levels": 1, "at": 0}, "sprites": {}, "glyphs": {"regular": [{"code": 300}], "bold": []}})",
         ":1:90: glyphs.regular[0].code: must be a whole number from 0 to 126"},
        {R"({"atlas": {"size": [8, 8], "levels": 1, "at": 0}, "sprites": {}, "glyphs": {"regular": [], "bold": []}, "textures": {"moss": {"size": [4, 4], "levels": 1, "at": 200}}})",
         ":1:156: textures.moss.at: reaches past the end of art.rgba, 256 bytes"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before open reads it.
        std::ofstream(index, std::ios::trunc) << c.text;
        DataError error;
        EXPECT_FALSE(BakedArt::open(folder.path(), error)) << c.text;
        EXPECT_EQ(error.message(), index + c.message) << c.text;
    }
}

TEST(BakedArt, TheGameFindsItsArtBesideItsDataElseTheArtThisBuildPainted) {
    EXPECT_EQ(bakedArtFolder("/no/such/data"), builtArtFolder());
    EXPECT_EQ(bakedArtFolder(TOVAL_SOURCE_DIR "/data"), builtArtFolder()) << "the checkout's data holds no art";
    const Folder data("baked-art-data");
    // An empty art folder is enough for it to be chosen, as nothing is written into it here.
    fs::create_directories(data.file("art"));
    EXPECT_EQ(bakedArtFolder(data.path()), data.file("art"));
}

}  // namespace
}  // namespace toval
