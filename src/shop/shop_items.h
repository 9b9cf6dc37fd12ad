#pragma once
// What the shop sells and for how much, by the names the shop scene gives its items, and how its 3D buttons
// are pressed and shown.

#include <optional>
#include <string_view>

namespace toval {

class SceneObject;

namespace shop {

// Rays of a press on a 3D button and on the ring reach this far.
inline constexpr float kPressReach = 100.0f;

// The green bow is free; the snow and lava bows are bought by the name of their ring item.
inline constexpr int kSnowBowPrice = 800;
inline constexpr int kLavaBowPrice = 1200;
std::optional<int> bowPrice(std::string_view itemName);

// A bow is bought by the name of its details group, which is also its ownership key.
std::optional<int> bowPriceByKey(std::string_view detailsName);

// The selection value of a bow by the name of its details group ("Bow1" 0, "Bow2" 1, "Bow3" 2).
std::optional<int> bowSelection(std::string_view detailsName);

struct ArrowPack {
    int price;
    int arrows;
};
inline constexpr ArrowPack kArrowPack1{800, 2};
inline constexpr ArrowPack kArrowPack2{1500, 4};
inline constexpr ArrowPack kArrowPack3{2000, 6};
std::optional<ArrowPack> arrowPack(std::string_view itemName);

// A 3D button can be pressed with its collider on and shows its face at full strength; off, it cannot be
// pressed and its face is half faded. Setting the state it has already changes nothing.
void showButtonEnabled(SceneObject& button, bool enabled);

}  // namespace shop
}  // namespace toval
