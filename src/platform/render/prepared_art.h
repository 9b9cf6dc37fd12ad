#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/art_cache.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

namespace toval {

struct RendererDef;

// A picture as GL takes it: rows from the bottom up, then each smaller mipmap level (the one before it
// halved) when its sides are powers of two.
struct PictureLevels {
    std::vector<Image> levels;
};
PictureLevels levelsOf(Image picture);

// The renderer's start-up art before it goes to GL. An atlas whose first level has no pixels is read back
// from the cache a strip at a time as it goes up, so that no whole copy of it is held beside the driver's.
struct ArtForGl {
    struct Texture {
        std::string name;
        bool repeat = true;
        PictureLevels picture;
    };
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;
    SpriteSheet::Regions sprites;
    std::array<AtlasGlyph, kGlyphSlots> regularGlyphs{};
    std::array<AtlasGlyph, kGlyphSlots> boldGlyphs{};
    PictureLevels atlas;
    std::vector<Texture> textures;
    std::optional<ArtCache> cache;
    std::vector<std::string> warnings;  // the art files' problems, for the renderer to pass on
};

// The renderer's start-up work that needs no GL context (the fonts, the art read from its cache and checked
// or painted afresh, every mipmap level), on a thread of its own so that it runs while the window opens
// its context. Owned by one thread; dropping it waits for the work.
class PreparedArt {
public:
    static PreparedArt start(const RendererDef& def);
    PreparedArt(PreparedArt&&) noexcept;
    PreparedArt& operator=(PreparedArt&&) noexcept;
    ~PreparedArt();

    const RendererDef& def() const;
    // Waits for the work; null with a message (a font that cannot be read) when it failed.
    ArtForGl* wait(std::string& error);
    // Paints the art afresh on this thread, for a cache that could not be read back.
    ArtForGl* repaint(std::string& error);

private:
    struct Work;
    explicit PreparedArt(std::unique_ptr<Work> work);
    std::unique_ptr<Work> work_;
};

}  // namespace toval
