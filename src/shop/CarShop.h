#pragma once
// The vehicle shop: four vehicles on a ring, fuel and boosters, paid from the shops' own coin balance
// ("total_coin"). The Black Fury is owned from the start and chosen until another is; the others are bought
// once and then chosen with their select buttons, one vehicle at a time. Short of coins, the
// insufficient-coins panel slides in.

#include <array>
#include <optional>

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/visual/visuals.h"
#include "shop/coin_shop.h"

namespace toval {

class CarShop : public Script {
public:
    static constexpr int kConsumablePrice = 50;

    std::optional<ColliderHit> hit;
    ObjectRef _costBoxHammer, _costBoxDaster, _costBoxMonster;
    ObjectRef _buyHammer, _buyDaster, _buyMonster;
    ObjectRef _selectFury, _selectHammer, _selectDaster, _selectMonster;
    ObjectRef _selectedFury, _selectedHammer, _selectedDaster, _selectedMonster;
    ObjectRef _buyBooster, _buyFuel;
    Ref<Text3D> _availableBooster, _availableFuel, _availableTotalCoins;
    ObjectRef _digitalStore;
    Ref<MoveTween> _tp;

    static void describe(ClassBuilder<CarShop>& c);
    void firstFrame() override;
    void everyFrame() override;

    void SelectBlackFury();
    void BuyHammerHambo();
    void SelectHammerHambo();
    void BuyDasterTruck();
    void SelectDasterTruck();
    void BuyMonsterGaint();
    void SelectMonsterGaint();
    void BuyBooster();
    void BuyFuel();

private:
    std::array<shop::RingItem, 4> vehicles() const;
    void buy(const shop::RingItem& vehicle);
    void select(int number);
    void buyConsumable(const char* stockKey, const Ref<Text3D>& stockText);
    void showCoins();
};

}  // namespace toval
