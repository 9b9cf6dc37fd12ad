#pragma once
// Paints the game's art while the game builds, into the files the game reads at start (baked_art.h): the
// sprites of data/ui/sprites.json and both fonts' glyphs in one atlas, and the textures of data/textures.

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/art_files.h"
#include "platform/render/glyph_set.h"
#include "platform/render/image.h"
#include "platform/render/sprite_sheet.h"

namespace toval {

// The art as painted, before it is written.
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

// Paints the sprites and the glyphs of both fonts into the atlas, cut down to what it holds, and each
// texture; nothing with a message when the atlas is full. The sprites' texts are painted in `bold`.
std::optional<PaintedArt> paintArt(const std::vector<SpriteDescription>& sprites,
                                   const std::vector<TextureDescription>& textures, const Font& regular,
                                   const Font& bold, std::string& error);

// Writes `art` into `folder` (made if need be) as BakedArt reads it, each picture with its mipmap levels
// when its sides are powers of two; false with a message. A file is written aside and then renamed into
// place, so that a game starting meanwhile reads the old art or the new, never half of one.
bool writeBakedArt(const PaintedArt& art, const std::string& folder, std::string& error);

// The whole bake: reads the art files of `dataFolder`, paints them in the game's fonts and writes the art
// into `folder`. Every problem goes to `err`, each as FILE:LINE:COLUMN: PLACE: PROBLEM; false if any.
bool bakeArt(const std::string& dataFolder, const std::string& folder, std::ostream& err);

}  // namespace toval
