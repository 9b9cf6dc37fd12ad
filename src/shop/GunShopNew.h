#pragma once
// The gun shop: four guns on a ring and bullets, paid from the shops' own coin balance ("total_coin"). The AR
// is free and chosen as it is taken; the others are bought once and then chosen with their select buttons,
// one gun at a time. Short of coins, the insufficient-coins panel slides in.

#include <array>
#include <optional>

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/visual/visuals.h"
#include "shop/coin_shop.h"

namespace toval {

class GunShopNew : public Script {
public:
    static constexpr int kBulletPackPrice = 10;
    static constexpr int kBulletPack = 10;

    std::optional<ColliderHit> hit;
    ObjectRef _costBoxAR, _costBoxRuger, _costBoxRamington, _costBoxCanarry;
    ObjectRef _buyAR, _buyRuger, _buyRamington, _buyCanarry;
    ObjectRef _selectAR, _selectRuger, _selectRamington, _selectCanarry;
    ObjectRef _selectedAR, _selectedRuger, _selectedRamington, _selectedCanarry;
    ObjectRef _buyBullet;
    Ref<Text3D> _availableBullets;
    Ref<Text3D> _availableTotalCoins;
    ObjectRef _digitalStore;
    Ref<MoveTween> _tp;

    static void describe(ClassBuilder<GunShopNew>& c);
    void firstFrame() override;
    void everyFrame() override;

    void BuyARGun();
    void SelectARGun();
    void BuyRugerGun();
    void SelectRugerGun();
    void BuyRamingtonGun();
    void SelectRamingtonGun();
    void BuyCannaryGun();
    void SelectCannaryGun();
    void BuyBullets();

private:
    std::array<shop::RingItem, 4> guns() const;
    // The gun and its bullets for its price, whole; false when nothing was bought.
    bool buyGun(const shop::RingItem& gun);
    void select(int number);
    void showCoins();
};

}  // namespace toval
