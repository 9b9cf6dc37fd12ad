#pragma once

#include <optional>
#include <string_view>

#include "platform/render/image.h"

namespace toval {

// The textures generated at start-up.
//   Target   archery face filling the square: from the centre out five rings of equal width (gold, red,
//            blue, black, white; outer edges at 0.2, 0.4, 0.6, 0.8 and 1.0 of the half side) with thin
//            dark lines between them; meant for MeshKind::Disc, whose UV centre is the face centre
//   Grass, Wood, Checker   tile seamlessly (use Material::uvScale to repeat them)
//   Sky      vertical gradient, zenith blue at the top down to the pale horizon at the bottom
//   White    plain, for colour-only materials
enum class TextureKind { White, Target, Grass, Wood, Sky, Checker };
inline constexpr int kTextureKindCount = 6;

// Same for every call (no randomness); RGBA with premultiplied alpha.
Image generateTexture(TextureKind kind);

// "white", "target", "grass", "wood", "sky", "checker"; nullopt for an unknown name.
std::optional<TextureKind> textureKindFromName(std::string_view name);
std::string_view textureName(TextureKind kind);

}  // namespace toval
