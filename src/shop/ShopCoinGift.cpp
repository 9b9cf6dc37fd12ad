#include "shop/ShopCoinGift.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void ShopCoinGift::describe(ClassBuilder<ShopCoinGift>& c) {
    c.field("giftNote", &ShopCoinGift::giftNote);
}

TOVAL_SCRIPT(ShopCoinGift);

// Added to what is there rather than replacing it, so that the gift never takes coins away.
void ShopCoinGift::firstFrame() {
    const GroupOutcome gift = prefs().writeGroup([](PrefGroup& group) {
        if (group.getInt(keys::kShopCoinGift) != 0) return false;
        group.addInt(keys::kTotalCoin, kGiftCoins);
        group.setInt(keys::kShopCoinGift, 1);
        return true;
    });
    if (gift == GroupOutcome::Stored && giftNote) giftNote->setActive(true);
}

}  // namespace toval
