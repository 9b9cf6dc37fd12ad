#pragma once
// The art files: the sprites of data/ui/sprites.json, the textures of data/textures/*.json and the look of the
// UI's texts in data/ui/text.json, read by the one data reader; every problem is a DataError
// ("sprites.json:7:20: Coin.paint[2].colour: unknown key").

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/data/json_file.h"
#include "platform/render/picture.h"
#include "platform/render/text_halo.h"

namespace toval {

struct SpriteDescription {
    std::string name;
    glm::vec4 border{0.0f};  // pixels kept unstretched at the left, bottom, right and top; zero stretches it all
    PictureDescription picture;
};

struct TextureDescription {
    std::string name;
    bool repeat = true;  // tiles across a mesh; false clamps at the edges (faces, gradients)
    PictureDescription picture;
};

// The sprites of one sprite file, in the file's order. A sprite with a problem is left out; every problem
// is appended to `errors`.
std::vector<SpriteDescription> readSprites(const JsonFile& file, std::vector<DataError>& errors);
std::vector<SpriteDescription> loadSpriteFile(const std::string& path, std::vector<DataError>& errors);

// One texture file, named after its stem (data/textures/wood.json is "wood"); nothing when it has a problem.
std::optional<TextureDescription> readTexture(const JsonFile& file, std::vector<DataError>& errors);
std::optional<TextureDescription> loadTextureFile(const std::string& path, std::vector<DataError>& errors);
// The *.json texture files of `folder`, in name order; nullopt with `ec` set when it cannot be listed.
std::optional<std::vector<std::filesystem::path>> textureFiles(const std::filesystem::path& folder,
                                                               std::error_code& ec);
// The halo of the text file: {"halo": {"color": COLOUR, "width": FONT_SIZES, "lightAbove": LUMINANCE}};
// nothing when it has a problem.
std::optional<TextHalo> readTextHalo(const JsonFile& file, std::vector<DataError>& errors);
std::optional<TextHalo> loadTextHaloFile(const std::string& path, std::vector<DataError>& errors);
// data/ui/text.json of a data folder.
std::string textFileOf(const std::string& dataFolder);

// Every *.json texture file of `folder`, in name order.
std::vector<TextureDescription> loadTextureFolder(const std::filesystem::path& folder, std::vector<DataError>& errors);

}  // namespace toval
