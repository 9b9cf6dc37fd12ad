/*
 * Turns presses on the shop's objects, and the operations named in describe, into purchases and
 * choices of guns. guns() ties each gun's number, stored key, price and buttons together, and the
 * shared shop functions work from those rows. A press found in everyFrame is matched by object,
 * then goes to a purchase or to select. After a stored purchase the texts are read back from the
 * preferences, so they show what was saved. firstFrame has to fetch the panel's tween and dress
 * the buttons before purchases begin.
 */
#include "shop/GunShopNew.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

namespace {

// These numbers are stored as the unlock and selection values, and less one they index kDeals and
// guns(), so they must run from 1 without gaps.
constexpr int kAR = 1, kRuger = 2, kRamington = 3, kCanarry = 4;

// What buying a gun brings beside the gun, by its number.
struct GunDeal {
    int bullets;
    const char* shortLine;  // logged when the coins do not reach the price
};
// Rows follow the gun numbers: kRamington is 3, so dealOf reads row 2 and gives 30 bullets.
constexpr GunDeal kDeals[] = {
    {10, ""},
    {20, "insufficient coin____________2"},
    {30, "insufficient coin____________3"},
    {10, "insufficient coin____________4"},
};

const GunDeal& dealOf(const shop::RingItem& gun) {
    return kDeals[size_t(gun.number - 1)];
}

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

// Rows must stay in number order, because shop::choose takes items[number - 1] and the Buy methods
// use fixed indexes. The cost box and buy entries point at this script's own fields, so the array
// must not outlive the script.
std::array<shop::RingItem, 4> GunShopNew::guns() const {
    return {{
        {kAR, keys::kGunUnlock1, 0, &_costBoxAR, &_buyAR, _selectAR, _selectedAR},
        {kRuger, keys::kGunUnlock2, 400, &_costBoxRuger, &_buyRuger, _selectRuger, _selectedRuger},
        {kRamington, keys::kGunUnlock3, 800, &_costBoxRamington, &_buyRamington, _selectRamington, _selectedRamington},
        {kCanarry, keys::kGunUnlock4, 1500, &_costBoxCanarry, &_buyCanarry, _selectCanarry, _selectedCanarry},
    }};
}

// The coin text shows the stored balance from the start, not whatever the scene wrote on it.
void GunShopNew::firstFrame() {
    _tp = shop::panelTween(_digitalStore);
    shop::showCount(_availableBullets, prefs().getInt(keys::kTotalBullets));
    showCoins();
    // Guns not yet owned are skipped here and keep the look the scene gave them.
    shop::showOwned(prefs(), guns(), prefs().getInt(keys::kSelectedGun));
}

void GunShopNew::everyFrame() {
    hit = shop::shopPress(engine());
    if (!hit) return;
    // The address of a hit object is never null, so a button reference left empty cannot match a
    // press.
    const SceneObject* pressed = &hit->object();
    for (const shop::RingItem& gun : guns()) {
        if (gun.buy->get() == pressed) {
            // Taking the AR also chooses it, while another gun only gains its select button and
            // waits for a second press.
            if (gun.number == kAR)
                BuyARGun();
            else
                buyGun(gun);
        }
        if (gun.select.get() == pressed) select(gun.number);
    }
    if (_buyBullet.get() == pressed) BuyBullets();
}

void GunShopNew::BuyARGun() {
    const shop::RingItem gun = guns()[0];
    // An AR that is already owned, or whose purchase was not stored, stops here and leaves the
    // current choice alone.
    if (!buyGun(gun)) return;
    // This has to follow the purchase, since choosing refuses a gun whose unlock key is not stored
    // yet. It also swaps the select button that the purchase revealed for the selected marker.
    SelectARGun();
}

void GunShopNew::BuyRugerGun() {
    buyGun(guns()[1]);
}
void GunShopNew::BuyRamingtonGun() {
    buyGun(guns()[2]);
}
void GunShopNew::BuyCannaryGun() {
    buyGun(guns()[3]);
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

// The bullets are added inside the same write group as the price and the unlock key. With 1000
// coins the Ruger leaves 600 and adds 20 bullets; the Ramington at 800 is then out of reach, so
// the panel opens and nothing is charged.
bool GunShopNew::buyGun(const shop::RingItem& gun) {
    const int bullets = dealOf(gun).bullets;
    const shop::Bought bought = shop::buy(prefs(), {keys::kTotalCoin, gun.price, &gun, [bullets](PrefGroup& group) {
                                                        group.addInt(keys::kTotalBullets, bullets);
                                                    }});
    if (bought == shop::Bought::ShortOfCoins) {
        shop::openNoCoinPanel(_tp);
        log(dealOf(gun).shortLine);
    }
    // Besides a lack of coins, this covers a gun already owned and a write that was not stored;
    // texts and buttons then stay as they were.
    if (bought != shop::Bought::Stored) return false;
    shop::showCount(_availableBullets, prefs().getInt(keys::kTotalBullets));
    showCoins();
    shop::showUnlocked(gun);
    return true;
}

void GunShopNew::select(int number) {
    shop::choose(prefs(), guns(), number, keys::kSelectedGun);
}

void GunShopNew::BuyBullets() {
    // With no item there is no ownership check, so the pack can be bought again and again. A
    // balance of exactly 10 is enough: it drops to 0 and the bullets rise by 10.
    const shop::Bought bought = shop::buy(prefs(), {keys::kTotalCoin, kBulletPackPrice, nullptr, [](PrefGroup& group) {
                                                        group.addInt(keys::kTotalBullets, kBulletPack);
                                                    }});
    if (bought == shop::Bought::ShortOfCoins) {
        shop::openNoCoinPanel(_tp);
        log("SoOrY...!!!  u don't have sufficient coins.");
    }
    if (bought != shop::Bought::Stored) return;
    shop::showCount(_availableBullets, prefs().getInt(keys::kTotalBullets));
    showCoins();
}

void GunShopNew::showCoins() {
    shop::showCount(_availableTotalCoins, prefs().getInt(keys::kTotalCoin));
}

}  // namespace toval
