#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/glyph_set.h"
#include "platform/render/image.h"
#include "platform/render/sprite_sheet.h"

namespace toval {

// The start-up art as painted, before it goes to GL: the atlas with the places of its sprites and glyphs,
// and each texture's picture.
struct PaintedArt {
    struct Texture {
        std::string name;
        bool repeat = true;
        Image picture;
    };
    Image atlas;
    SpriteSheet::Regions sprites;
    std::array<AtlasGlyph, kGlyphSlots> regularGlyphs{};
    std::array<AtlasGlyph, kGlyphSlots> boldGlyphs{};
    std::vector<Texture> textures;
};

// Painting the art is most of a start in a window, so what was painted once is kept in a file and read
// back while nothing it came from has changed: not the art files, not the fonts, not the program.
class ArtCache {
public:
    // The cache of the art painted from `sources` (every file the art is read from) in `folder`; nullopt
    // when a source cannot be read or the program cannot tell its own build apart from others.
    static std::optional<ArtCache> open(const std::filesystem::path& folder,
                                        const std::vector<std::filesystem::path>& sources);

    // Takes the atlas picture a strip of rows at a time, top first, as it is read: `count` rows (two, or one
    // at the end of a picture with an odd height) from row `y` of `width` x `height` pixels.
    using AtlasRows = std::function<void(int width, int height, int y, int count, const std::uint8_t* rows)>;

    // The art kept for exactly these sources; nullopt when there is none, or it is damaged or stale. With
    // `atlasRows`, the atlas picture goes there instead of into the art (whose atlas then keeps only its
    // size), and a nullopt may come after some of it went.
    std::optional<PaintedArt> read(const AtlasRows& atlasRows = {}) const;
    // The atlas picture alone, read again to `atlasRows` after read() found the art sound; false when it
    // cannot be.
    bool readAtlas(const AtlasRows& atlasRows) const;
    // Keeps `art` for these sources, replacing any other art kept in the folder; false with a message on
    // failure (the game then just paints again next time).
    bool write(const PaintedArt& art, std::string& error) const;

    const std::filesystem::path& file() const { return file_; }

    // The user's cache folder for the game: $XDG_CACHE_HOME/toval or ~/.cache/toval; empty when neither is set.
    static std::filesystem::path defaultFolder();

private:
    ArtCache(std::filesystem::path folder, std::uint64_t key);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::uint64_t key_;
};

}  // namespace toval
