#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/picture.h"

namespace toval {

// One problem found in an art file.
struct ArtError {
    std::string file;     // the path as given to the reader
    std::string place;    // JSON pointer ("/Coin/paint/2/color"), "line L, column C", or empty for the file
    std::string problem;  // what is wrong ("unknown key", "must be > 0")

    std::string message() const;  // "file: place: problem"
};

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

// The sprites of one sprite file (data/ui/sprites.json), in the file's order. A sprite with a problem is
// left out; every problem is appended to `errors`, naming `file` and the place.
std::vector<SpriteDescription> readSprites(const std::string& file, std::string_view text,
                                           std::vector<ArtError>& errors);
std::vector<SpriteDescription> loadSpriteFile(const std::filesystem::path& file, std::vector<ArtError>& errors);

// One texture file, named after its stem (data/textures/wood.json is "wood"); nothing when it has a problem.
std::optional<TextureDescription> readTexture(const std::string& file, std::string_view text,
                                              std::vector<ArtError>& errors);
// The *.json texture files of `folder`, in name order; nullopt with `ec` set when it cannot be listed.
std::optional<std::vector<std::filesystem::path>> textureFiles(const std::filesystem::path& folder,
                                                               std::error_code& ec);
// Every *.json texture file of `folder`, in name order.
std::vector<TextureDescription> loadTextureFolder(const std::filesystem::path& folder, std::vector<ArtError>& errors);

}  // namespace toval
