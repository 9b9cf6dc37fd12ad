#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace toval {

// A texture's name as materials carry it: interned, so a frame sorts and compares numbers, not strings.
// The empty name is the plain white texture of colour-only materials; the others are the game's textures,
// painted by the renderer from their descriptions (data/textures/*.json).
class TextureName {
public:
    TextureName() = default;
    explicit TextureName(std::string_view name);

    std::string_view text() const;
    std::uint32_t id() const { return id_; }  // 0 for the plain white; others in the order names were first met
    bool plain() const { return id_ == 0; }

    auto operator<=>(const TextureName&) const = default;

private:
    std::uint32_t id_ = 0;
};

}  // namespace toval
