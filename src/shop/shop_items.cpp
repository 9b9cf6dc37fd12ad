/*
 * Turns scene names into prices, arrow packs and selection values by exact, case-sensitive
 * comparison, and switches 3D buttons on and off. A name that matches nothing gives an empty
 * optional, so callers have to check before they use the result. The lookups keep no state and
 * read no stored values.
 */
#include "shop/shop_items.h"

#include "navigation/keys/keys.h"
#include "platform/object/scene_object.h"
#include "platform/physics/physics_components.h"
#include "platform/visual/visuals.h"

namespace toval::shop {

namespace {
constexpr float kDisabledAlpha = 0.5f;
}  // namespace

std::optional<int> bowPrice(std::string_view itemName) {
    if (itemName == "SnowBow") return kSnowBowPrice;
    if (itemName == "LavaBow") return kLavaBowPrice;
    return std::nullopt;
}

std::optional<int> bowPriceByKey(std::string_view detailsName) {
    if (detailsName == keys::kBow2) return kSnowBowPrice;
    if (detailsName == keys::kBow3) return kLavaBowPrice;
    return std::nullopt;
}

// The first bow's value is 0, so callers must test whether the optional holds a value, not whether
// the number is nonzero.
std::optional<int> bowSelection(std::string_view detailsName) {
    if (detailsName == keys::kBow1) return 0;
    if (detailsName == keys::kBow2) return 1;
    if (detailsName == keys::kBow3) return 2;
    return std::nullopt;
}

std::optional<ArrowPack> arrowPack(std::string_view itemName) {
    if (itemName == "Arrow1") return kArrowPack1;
    if (itemName == "Arrow2") return kArrowPack2;
    if (itemName == "Arrow3") return kArrowPack3;
    return std::nullopt;
}

// A 3D button's face is the mesh on its object and the captions on its children; their colours keep
// their red, green and blue.
void showButtonEnabled(SceneObject& button, bool enabled) {
    if (auto* collider = button.get<Collider>()) collider->setEnabled(enabled);
    const float alpha = enabled ? 1.0f : kDisabledAlpha;
    if (auto* face = button.get<MeshDrawer>()) face->color.a = alpha;
    // Only direct children are reached: a caption nested deeper keeps its alpha.
    for (SceneObject* child : button.children())
        if (auto* caption = child->get<Text3D>()) caption->color.a = alpha;
}

}  // namespace toval::shop
