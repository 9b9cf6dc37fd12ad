// Paints the game's icon from one of its own texture files, at build time: paint_icon TEXTURE.json OUT.png
#include <iostream>

#include "platform/render/art_files.h"
#include "platform/render/font.h"
#include "platform/render/picture.h"

int main(int argc, char** argv) {
    // Wrong usage exits with 2 and a failed load or save with 1, so the caller can tell them
    // apart.
    if (argc != 3) {
        std::cerr << "usage: paint_icon TEXTURE.json OUT.png\n";
        return 2;
    }
    std::string error;
    // Painting below dereferences the font whatever the texture holds, so a failed load ends the
    // run here.
    std::unique_ptr<toval::Font> font = toval::Font::load(toval::kDefaultBoldFontPath, error);
    if (!font) {
        std::cerr << "paint_icon: " << error << "\n";
        return 1;
    }
    std::vector<toval::DataError> errors;
    const std::optional<toval::TextureDescription> texture = toval::loadTextureFile(argv[1], errors);
    if (!texture) {
        // The loader can report several problems; each gets a line of its own.
        for (const toval::DataError& problem : errors) std::cerr << problem.message() << "\n";
        return 1;
    }
    if (!toval::savePng(argv[2], toval::paintPicture(texture->picture, *font), error)) {
        std::cerr << "paint_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
