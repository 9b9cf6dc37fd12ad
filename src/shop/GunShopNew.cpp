#include "shop/GunShopNew.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "shop/coin_shop.h"

namespace toval {

namespace {
constexpr int kAR = 1, kRuger = 2, kRamington = 3, kCanarry = 4;
}  // namespace

void GunShopNew::describe(ClassBuilder<GunShopNew>& c) {
    c.field("_costBoxAR", &GunShopNew::_costBoxAR)
        .field("_costBoxRuger", &GunShopNew::_costBoxRuger)
        .field("_costBoxRamington", &GunShopNew::_costBoxRamington)
        .field("_costBoxCanarry", &GunShopNew::_costBoxCanarry)
        .field("_buyAR", &GunShopNew::_buyAR)
        .field("_buyRuger", &GunShopNew::_buyRuger)
        .field("_buyRamington", &GunShopNew::_buyRamington)
        .field("_buyCanarry", &GunShopNew::_buyCanarry)
        .field("_selectAR", &GunShopNew::_selectAR)
        .field("_selectRuger", &GunShopNew::_selectRuger)
        .field("_selectRamington", &GunShopNew::_selectRamington)
        .field("_selectCanarry", &GunShopNew::_selectCanarry)
        .field("_selectedAR", &GunShopNew::_selectedAR)
        .field("_selectedRuger", &GunShopNew::_selectedRuger)
        .field("_selectedRamington", &GunShopNew::_selectedRamington)
        .field("_selectedCanarry", &GunShopNew::_selectedCanarry)
        .field("_buyBullet", &GunShopNew::_buyBullet)
        .field("_availableBullets", &GunShopNew::_availableBullets)
        .field("_availableTotalCoins", &GunShopNew::_availableTotalCoins)
        .field("_digitalStore", &GunShopNew::_digitalStore)
        .op("BuyARGun", &GunShopNew::BuyARGun)
        .op("SelectARGun", &GunShopNew::SelectARGun)
        .op("BuyRugerGun", &GunShopNew::BuyRugerGun)
        .op("SelectRugerGun", &GunShopNew::SelectRugerGun)
        .op("BuyRamingtonGun", &GunShopNew::BuyRamingtonGun)
        .op("SelectRamingtonGun", &GunShopNew::SelectRamingtonGun)
        .op("BuyCannaryGun", &GunShopNew::BuyCannaryGun)
        .op("SelectCannaryGun", &GunShopNew::SelectCannaryGun)
        .op("BuyBullets", &GunShopNew::BuyBullets);
}

TOVAL_SCRIPT(GunShopNew);

std::array<GunShopNew::Gun, 4> GunShopNew::guns() {
    return {{
        {kAR, keys::kGunUnlock1, 0, 10, "", _costBoxAR, _buyAR, _selectAR, _selectedAR},
        {kRuger, keys::kGunUnlock2, 400, 20, "insufficient coin____________2", _costBoxRuger, _buyRuger, _selectRuger,
         _selectedRuger},
        {kRamington, keys::kGunUnlock3, 800, 30, "insufficient coin____________3", _costBoxRamington, _buyRamington,
         _selectRamington, _selectedRamington},
        {kCanarry, keys::kGunUnlock4, 1500, 10, "insufficient coin____________4", _costBoxCanarry, _buyCanarry,
         _selectCanarry, _selectedCanarry},
    }};
}

bool GunShopNew::unlocked(const Gun& gun) const {
    return prefs().getInt(gun.unlockKey) == gun.number;
}

// The coin text shows the stored balance from the start, not whatever the scene wrote on it.
void GunShopNew::firstFrame() {
    _tp = shop::panelTween(_digitalStore);
    shop::showCount(_availableBullets, prefs().getInt(keys::kTotalBullets));
    showCoins();
    const int selected = prefs().getInt(keys::kSelectedGun);
    for (const Gun& gun : guns()) {
        if (!unlocked(gun)) continue;
        shop::setShown(gun.costBox, false);
        shop::setShown(gun.select, true);
        shop::setShown(gun.selected, false);
        if (selected == gun.number) {
            shop::setShown(gun.select, false);
            shop::setShown(gun.selected, true);
        }
    }
}

void GunShopNew::everyFrame() {
    hit = shop::shopPress(engine());
    if (!hit) return;
    const SceneObject* pressed = &hit->object();
    const std::pair<const ObjectRef&, void (GunShopNew::*)()> buttons[] = {
        {_buyAR, &GunShopNew::BuyARGun},
        {_selectAR, &GunShopNew::SelectARGun},
        {_buyRuger, &GunShopNew::BuyRugerGun},
        {_selectRuger, &GunShopNew::SelectRugerGun},
        {_buyRamington, &GunShopNew::BuyRamingtonGun},
        {_selectRamington, &GunShopNew::SelectRamingtonGun},
        {_buyCanarry, &GunShopNew::BuyCannaryGun},
        {_selectCanarry, &GunShopNew::SelectCannaryGun},
        {_buyBullet, &GunShopNew::BuyBullets},
    };
    for (const auto& [button, operation] : buttons)
        if (button.get() == pressed) (this->*operation)();
}

void GunShopNew::BuyARGun() {
    const Gun gun = guns()[0];
    if (unlocked(gun)) return;
    const int bullets = prefs().getInt(keys::kTotalBullets) + gun.bullets;
    prefs().setInt(keys::kTotalBullets, bullets);
    shop::showCount(_availableBullets, bullets);
    prefs().setInt(gun.unlockKey, gun.number);
    shop::setShown(gun.costBox, false);
    shop::setShown(gun.select, true);
    SelectARGun();
}

void GunShopNew::BuyRugerGun() {
    buyPaid(guns()[1]);
}
void GunShopNew::BuyRamingtonGun() {
    buyPaid(guns()[2]);
}
void GunShopNew::BuyCannaryGun() {
    buyPaid(guns()[3]);
}
void GunShopNew::SelectARGun() {
    select(kAR);
}
void GunShopNew::SelectRugerGun() {
    select(kRuger);
}
void GunShopNew::SelectRamingtonGun() {
    select(kRamington);
}
void GunShopNew::SelectCannaryGun() {
    select(kCanarry);
}

void GunShopNew::buyPaid(const Gun& gun) {
    if (unlocked(gun)) return;
    const int coins = prefs().getInt(keys::kTotalCoin);
    if (coins < gun.price) {
        shop::openNoCoinPanel(_tp);
        log(gun.shortLine);
        return;
    }
    const int bullets = prefs().getInt(keys::kTotalBullets) + gun.bullets;
    prefs().setInt(keys::kTotalBullets, bullets);
    prefs().setInt(keys::kTotalCoin, coins - gun.price);
    shop::showCount(_availableBullets, bullets);
    showCoins();
    prefs().setInt(gun.unlockKey, gun.number);
    shop::setShown(gun.costBox, false);
    shop::setShown(gun.select, true);
}

void GunShopNew::select(int number) {
    const std::array<Gun, 4> all = guns();
    const Gun& chosen = all[size_t(number - 1)];
    if (!unlocked(chosen)) return;
    prefs().setInt(keys::kSelectedGun, number);
    shop::setShown(chosen.select, false);
    shop::setShown(chosen.selected, true);
    for (const Gun& other : all) {
        if (other.number == number || !unlocked(other)) continue;
        shop::setShown(other.select, true);
        shop::setShown(other.selected, false);
    }
}

void GunShopNew::BuyBullets() {
    const int coins = prefs().getInt(keys::kTotalCoin);
    if (coins < kBulletPackPrice) {
        shop::openNoCoinPanel(_tp);
        log("SoOrY...!!!  u don't have sufficient coins.");
        return;
    }
    prefs().setInt(keys::kTotalCoin, coins - kBulletPackPrice);
    const int bullets = prefs().getInt(keys::kTotalBullets) + kBulletPack;
    prefs().setInt(keys::kTotalBullets, bullets);
    shop::showCount(_availableBullets, bullets);
    showCoins();
}

void GunShopNew::showCoins() {
    shop::showCount(_availableTotalCoins, prefs().getInt(keys::kTotalCoin));
}

}  // namespace toval
