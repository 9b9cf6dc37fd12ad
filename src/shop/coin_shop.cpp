#include "shop/coin_shop.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "shop/InsufficientCoinInShop.h"
#include "shop/ring_swipe.h"
#include "shop/shop_items.h"

namespace toval::shop {

std::optional<ColliderHit> shopPress(Engine& engine) {
    const Input& input = engine.input();
    if (!input.pointerDown() || !InsufficientCoinInShop::_noCoinOn) return std::nullopt;
    return castFromMainCamera(engine, input.pointerPosition(), kPressReach);
}

void setShown(const ObjectRef& object, bool shown) {
    if (object) object->setActive(shown);
}

void showCount(const Ref<Text3D>& text, int count) {
    if (text) text->text = std::to_string(count);
}

void openNoCoinPanel(const Ref<MoveTween>& panel) {
    if (panel) panel->playForward();
    InsufficientCoinInShop::_noCoinOn = false;
}

Ref<MoveTween> panelTween(const ObjectRef& panel) {
    return Ref<MoveTween>(panel ? panel->get<MoveTween>() : nullptr);
}

}  // namespace toval::shop
