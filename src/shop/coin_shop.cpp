/*
 * The purchase and button rules that work on RingItem rows. shopPress finds what was pressed, buy
 * changes the stored values, and showUnlocked, choose and showOwned bring the buttons in line with
 * them. Purchases and choices are stored before the buttons change.
 */
#include "shop/coin_shop.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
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

bool owned(const PrefStore& prefs, const RingItem& item) {
    // An item without a key is owned from the start; otherwise the key must hold the item's own
    // number, not just any nonzero value.
    return !item.unlockKey || prefs.getInt(item.unlockKey) == item.number;
}

void showOwned(const PrefStore& prefs, std::span<const RingItem> items, int chosen) {
    for (const RingItem& item : items) {
        if (!owned(prefs, item)) continue;
        if (item.costBox) setShown(*item.costBox, false);
        setShown(item.select, item.number != chosen);
        setShown(item.selected, item.number == chosen);
    }
}

void choose(PrefStore& prefs, std::span<const RingItem> items, int number, const char* selectionKey) {
    // Needs a number from 1 up to the item count, with the items in number order.
    const RingItem& chosen = items[size_t(number - 1)];
    // If the choice cannot be stored, the old markers stay.
    if (!owned(prefs, chosen) || !prefs.setInt(selectionKey, number)) return;
    setShown(chosen.select, false);
    setShown(chosen.selected, true);
    for (const RingItem& other : items) {
        // Unowned items are skipped so that they gain no select button.
        if (other.number == number || !owned(prefs, other)) continue;
        setShown(other.select, true);
        setShown(other.selected, false);
    }
}

Bought buy(PrefStore& prefs, const Purchase& purchase) {
    const RingItem* item = purchase.item;
    bool shortOfCoins = false;
    const GroupOutcome outcome = prefs.writeGroup([&](PrefGroup& group) {
        // Checked before the coins, so an owned item reports NotStored and never opens the panel.
        if (item && item->unlockKey && group.getInt(item->unlockKey) == item->number) return false;
        // A free item skips this test and can be taken at any balance.
        if (purchase.price > 0 && group.getInt(purchase.coinKey) < purchase.price) {
            // Kept apart because the group's outcome alone does not tell why it was refused.
            shortOfCoins = true;
            return false;
        }
        group.addInt(purchase.coinKey, -purchase.price);
        if (item && item->unlockKey) group.setInt(item->unlockKey, item->number);
        if (purchase.goods) purchase.goods(group);
        return true;
    });
    if (shortOfCoins) return Bought::ShortOfCoins;
    return outcome == GroupOutcome::Stored ? Bought::Stored : Bought::NotStored;
}

void showUnlocked(const RingItem& item) {
    if (item.costBox) setShown(*item.costBox, false);
    setShown(item.select, true);
}

}  // namespace toval::shop
