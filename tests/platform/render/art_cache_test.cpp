// The painted art kept between runs: read back only for the very bytes it was painted from, and never
// trusted when the file is damaged.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/art_cache.h"
#include "support/temp_file.h"

namespace toval {
namespace {

namespace fs = std::filesystem;

PaintedArt sampleArt() {
    PaintedArt art;
    art.atlas = Image(8, 4);
    // The 8 by 4 atlas has 128 bytes, and the cast wraps past 255: index 37 gives 259, stored as
    // 3. Neighbouring bytes differ, so a shifted or swapped read shows up.
    for (std::size_t i = 0; i < art.atlas.pixels.size(); ++i) art.atlas.pixels[i] = static_cast<std::uint8_t>(i * 7);
    art.sprites = {{"Button", {{0.0f, 0.5f, 0.25f, 1.0f}, {40.0f, 12.0f}, {2.0f, 2.0f, 2.0f, 2.0f}}},
                   {"Star", {{0.5f, 0.0f, 1.0f, 0.5f}, {10.0f, 10.0f}, {}}}};
    // One slot is filled in each glyph table and the rest keep their defaults. expectSame walks
    // all the slots, so a glyph read back into the wrong slot is noticed.
    art.regularGlyphs['A'] = {{0.1f, -0.2f}, {0.6f, 0.8f}, {0.0f, 0.0f, 0.1f, 0.1f}};
    art.boldGlyphs['?'] = {{0.0f, 0.0f}, {0.5f, 0.9f}, {0.2f, 0.2f, 0.3f, 0.3f}};
    art.textures.push_back({"wood", true, Image(2, 2)});
    art.textures.push_back({"sky", false, Image(1, 4)});
    art.textures[0].picture.set(1, 1, {10, 20, 30, 255});
    return art;
}

void expectSame(const PaintedArt& a, const PaintedArt& b) {
    EXPECT_EQ(a.atlas.width, b.atlas.width);
    EXPECT_EQ(a.atlas.height, b.atlas.height);
    EXPECT_EQ(a.atlas.pixels, b.atlas.pixels);
    // Asserted, not just expected, because the loop below indexes both lists by the length of the
    // first.
    ASSERT_EQ(a.sprites.size(), b.sprites.size());
    for (std::size_t i = 0; i < a.sprites.size(); ++i) {
        EXPECT_EQ(a.sprites[i].first, b.sprites[i].first);
        EXPECT_EQ(a.sprites[i].second.uv, b.sprites[i].second.uv);
        EXPECT_EQ(a.sprites[i].second.size, b.sprites[i].second.size);
        EXPECT_EQ(a.sprites[i].second.border, b.sprites[i].second.border);
    }
    for (std::size_t c = 0; c < kGlyphSlots; ++c) {
        EXPECT_EQ(a.regularGlyphs[c].uv, b.regularGlyphs[c].uv);
        EXPECT_EQ(a.regularGlyphs[c].offset, b.regularGlyphs[c].offset);
        EXPECT_EQ(a.boldGlyphs[c].size, b.boldGlyphs[c].size);
    }
    ASSERT_EQ(a.textures.size(), b.textures.size());
    for (std::size_t i = 0; i < a.textures.size(); ++i) {
        EXPECT_EQ(a.textures[i].name, b.textures[i].name);
        EXPECT_EQ(a.textures[i].repeat, b.textures[i].repeat);
        EXPECT_EQ(a.textures[i].picture.width, b.textures[i].picture.width);
        EXPECT_EQ(a.textures[i].picture.pixels, b.textures[i].picture.pixels);
    }
}

class ArtCacheTest : public ::testing::Test {
protected:
    // Clears before creating, so files left by a run that died before TearDown cannot pass for
    // cached art. The folder has to exist before writeSource, since an ofstream does not create
    // folders. The "cache" subfolder is left for ArtCache to deal with.
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        writeSource("{\"paint\": []}");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeSource(const std::string& text) { std::ofstream(source_, std::ios::trunc) << text; }
    // Opens a new ArtCache on each call, so it goes by the source as it is on disk at that moment.
    // Call it after writeSource to get a cache for the changed text.
    ArtCache open() const {
        auto cache = ArtCache::open(folder_ / "cache", {source_});
        EXPECT_TRUE(cache.has_value());
        return *cache;
    }
    std::vector<fs::path> keptFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_ / "cache")) files.push_back(entry.path());
        return files;
    }

    const fs::path folder_ = test::tempFile("art-cache");
    const fs::path source_ = folder_ / "sprites.json";
};

TEST_F(ArtCacheTest, ArtReadBackIsTheArtWritten) {
    const ArtCache cache = open();
    // Nothing has been written yet, so a read gives an empty optional: a miss is an ordinary
    // result, not an error.
    EXPECT_FALSE(cache.read().has_value());
    std::string error;
    ASSERT_TRUE(cache.write(sampleArt(), error)) << error;
    // Read through a second ArtCache, so the art has to come from the file and not from anything
    // the writing object holds.
    const auto art = open().read();
    ASSERT_TRUE(art.has_value());
    expectSame(*art, sampleArt());
}

TEST_F(ArtCacheTest, TheAtlasCanBeTakenARowPairAtATime) {
    std::string error;
    PaintedArt art = sampleArt();
    art.atlas = Image(3, 5);  // an odd height ends on a single row
    // The 3 by 5 atlas has 60 bytes, so each byte equals its own index and rows delivered out of
    // order or twice would show.
    for (std::size_t i = 0; i < art.atlas.pixels.size(); ++i) art.atlas.pixels[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(open().write(art, error)) << error;
    std::vector<std::uint8_t> taken;
    std::vector<int> starts;
    const auto read = open().read([&](int width, int height, int y, int count, const std::uint8_t* rows) {
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 5);
        starts.push_back(y);
        // Four bytes a pixel: a pair of rows adds 3 * 4 * 2 = 24 bytes, and the single last row
        // adds 12.
        taken.insert(taken.end(), rows, rows + width * 4 * count);
    });
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(taken, art.atlas.pixels);
    // Pixels handed to the callback are not kept in the result as well. The atlas there has its
    // width and height but no bytes.
    EXPECT_TRUE(read->atlas.pixels.empty());
    // The expected atlas starts from an empty Image and has its size set by hand, because Image(3,
    // 5) would bring pixels with it and the comparison would fail.
    expectSame(*read, [&] {
        PaintedArt rest = sampleArt();
        rest.atlas = Image();
        rest.atlas.width = 3;
        rest.atlas.height = 5;
        return rest;
    }());
}

TEST_F(ArtCacheTest, ArtOfChangedSourcesIsNotReadAndIsReplaced) {
    std::string error;
    ASSERT_TRUE(open().write(sampleArt(), error)) << error;
    // One byte more in a source is other art.
    writeSource("{\"paint\": [] }");
    const ArtCache changed = open();
    EXPECT_FALSE(changed.read().has_value());
    ASSERT_TRUE(changed.write(sampleArt(), error)) << error;
    // Writing the new art also clears away the file for the old source, so the folder does not
    // grow with every change to the art.
    EXPECT_EQ(keptFiles(), std::vector<fs::path>{changed.file()});
    // A missing source leaves nothing to check the art against.
    fs::remove(source_);
    EXPECT_FALSE(ArtCache::open(folder_ / "cache", {source_}).has_value());
}

TEST_F(ArtCacheTest, DamagedFilesAreNotRead) {
    const ArtCache cache = open();
    std::string error;
    ASSERT_TRUE(cache.write(sampleArt(), error)) << error;
    std::string whole;
    {
        std::ifstream in(cache.file(), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Overwrites the cache's own file and tells whether it is still accepted. Truncating matters
    // for the shorter cases, which would otherwise keep the tail of the whole file.
    const auto damage = [&](const std::string& bytes) {
        std::ofstream(cache.file(), std::ios::binary | std::ios::trunc) << bytes;
        return cache.read().has_value();
    };
    std::string flipped = whole;
    // Flips one bit and leaves the length as it was, so a check of sizes alone would not notice.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);  // a pixel of the atlas
    std::string huge = whole;
    huge[17] = '\x7f';  // the atlas's width, far past any real picture
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"cut before its checksum", whole.substr(0, whole.size() - 3)},
        {"with bytes after the end", whole + "x"},
        {"a pixel changed", flipped},
        {"a size beyond bounds", huge},
        {"another file's magic", "PNG" + whole.substr(3)},
    };
    for (const auto& c : cases) EXPECT_FALSE(damage(c.bytes)) << c.what;
    // The unchanged bytes go through the same helper and are accepted, which shows that the
    // refusals above come from the damage and not from rewriting the file.
    EXPECT_TRUE(damage(whole));
}

TEST_F(ArtCacheTest, TheDefaultFolderFollowsXdgCacheHome) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied before the first setenv, because the pointer from getenv may no longer be valid once
    // the variable changes.
    const std::string restore = saved ? saved : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(ArtCache::defaultFolder(), fs::path("/somewhere/cache/toval"));
    setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(ArtCache::defaultFolder(), fs::path(std::getenv("HOME")) / ".cache" / "toval");
    // A variable that was not set must be unset again: restoring it as "" would leave it defined
    // for the tests that follow in this process.
    if (saved)
        setenv("XDG_CACHE_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace toval
