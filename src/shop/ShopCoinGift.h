#pragma once
// Nothing in the game pays into the gun and vehicle shops' coins, so the shops' menu gives a new player a
// purse of them once, the first time it is shown; `giftNote` is shown when it does.

#include "platform/object/script.h"

namespace toval {

class ShopCoinGift : public Script {
public:
    static constexpr int kGiftCoins = 1000;

    ObjectRef giftNote;

    static void describe(ClassBuilder<ShopCoinGift>& c);
    void firstFrame() override;
};

}  // namespace toval
