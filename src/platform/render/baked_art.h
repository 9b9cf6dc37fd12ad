#pragma once
// The art painted while the game builds (see art_baker.h), as the game reads it at start: two plain files in
// one folder,
//
//   art.json   the index: the atlas and each texture (size, mipmap levels, where their pixels start in
//              art.rgba, whether a texture repeats), every sprite's and glyph's place in the atlas
//   art.rgba   the pixels: each picture's levels one after the other, each level's rows bottom first as GL
//              takes them, 8-bit RGBA
//
// The index goes through the one data reader; a damaged folder is a DataError, never a crash.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/render/glyph_set.h"
#include "platform/render/sprite_sheet.h"

namespace toval {

inline constexpr const char* kBakedArtIndex = "art.json";
inline constexpr const char* kBakedArtPixels = "art.rgba";

// A picture in art.rgba: `levels` levels from `width` x `height`, each next one halved (at least 1 a side).
// One level only for a picture whose sides are not powers of two: the driver makes its mipmaps.
struct BakedPicture {
    int width = 0;
    int height = 0;
    int levels = 1;
    std::uint64_t at = 0;  // byte offset of its first level
};

// Where the game finds its baked art: art/ in its data folder when that holds one (an installed game's
// share/toval/data/art; data packed for the browser), else the art this build painted, BUILD/data/art, which
// is how a build in the checkout runs on the checkout's data/.
std::string bakedArtFolder(const std::string& dataFolder);
// The art this build painted.
std::string builtArtFolder();

class BakedArt {
public:
    struct Texture {
        std::string name;
        bool repeat = true;
        BakedPicture picture;
    };

    // Reads and checks the index of the art in `folder`, and opens its pixels; nothing with the problem.
    static std::optional<BakedArt> open(const std::string& folder, DataError& error);

    const BakedPicture& atlas() const { return atlas_; }
    const SpriteSheet::Regions& sprites() const { return sprites_; }
    const std::array<AtlasGlyph, kGlyphSlots>& regularGlyphs() const { return regularGlyphs_; }
    const std::array<AtlasGlyph, kGlyphSlots>& boldGlyphs() const { return boldGlyphs_; }
    const std::vector<Texture>& textures() const { return textures_; }

    // Hands level `level` of `picture` to `take` a strip of whole rows at a time, bottom first: `rows` rows
    // of `width` pixels from row `y`. False with the problem when the pixels cannot be read.
    using Strip = std::function<void(int y, int rows, int width, const std::uint8_t* pixels)>;
    bool readLevel(const BakedPicture& picture, int level, const Strip& take, DataError& error) const;

private:
    struct Pixels;
    BakedArt() = default;

    std::shared_ptr<const Pixels> pixels_;
    BakedPicture atlas_;
    SpriteSheet::Regions sprites_;
    std::array<AtlasGlyph, kGlyphSlots> regularGlyphs_{};
    std::array<AtlasGlyph, kGlyphSlots> boldGlyphs_{};
    std::vector<Texture> textures_;
};

// The size of level `level` of `picture`, and the bytes of its levels up to (not with) that one.
int levelWidth(const BakedPicture& picture, int level);
int levelHeight(const BakedPicture& picture, int level);
std::uint64_t bytesBefore(const BakedPicture& picture, int level);

}  // namespace toval
