/*
 * Runs the vehicle shop: four vehicles to choose from, three of them for sale, and two
 * consumables, booster and fuel. The first frame shows the balance and stocks and repairs the
 * stored choice; after that each frame maps a press to a buy or select action. The named
 * operations end in the same private methods as the presses, so both routes behave alike. Balance,
 * stocks, ownership and choice live in the preferences, and the texts are refreshed from there
 * after a stored purchase.
 */
#include "shop/CarShop.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

namespace {
// Vehicle numbers start at one and are what keys::kSelectCar stores, so a vehicle's row in
// vehicles() is its number minus one.
constexpr int kFury = 1, kHammer = 2, kDaster = 3, kMonster = 4;
}  // namespace

void CarShop::describe(ClassBuilder<CarShop>& c) {
    c.field("_costBoxHammer", &CarShop::_costBoxHammer)
        .field("_costBoxDaster", &CarShop::_costBoxDaster)
        .field("_costBoxMonster", &CarShop::_costBoxMonster)
        .field("_buyHammer", &CarShop::_buyHammer)
        .field("_buyDaster", &CarShop::_buyDaster)
        .field("_buyMonster", &CarShop::_buyMonster)
        .field("_selectFury", &CarShop::_selectFury)
        .field("_selectHammer", &CarShop::_selectHammer)
        .field("_selectDaster", &CarShop::_selectDaster)
        .field("_selectMonster", &CarShop::_selectMonster)
        .field("_selectedFury", &CarShop::_selectedFury)
        .field("_selectedHammer", &CarShop::_selectedHammer)
        .field("_selectedDaster", &CarShop::_selectedDaster)
        .field("_selectedMonster", &CarShop::_selectedMonster)
        .field("_buyBooster", &CarShop::_buyBooster)
        .field("_buyFuel", &CarShop::_buyFuel)
        .field("_availableBooster", &CarShop::_availableBooster)
        .field("_availableFuel", &CarShop::_availableFuel)
        .field("_availableTotalCoins", &CarShop::_availableTotalCoins)
        .field("_digitalStore", &CarShop::_digitalStore)
        .op("SelectBlackFury", &CarShop::SelectBlackFury)
        .op("BuyHammerHambo", &CarShop::BuyHammerHambo)
        .op("SelectHammerHambo", &CarShop::SelectHammerHambo)
        .op("BuyDasterTruck", &CarShop::BuyDasterTruck)
        .op("SelectDasterTruck", &CarShop::SelectDasterTruck)
        .op("BuyMonsterGaint", &CarShop::BuyMonsterGaint)
        .op("SelectMonsterGaint", &CarShop::SelectMonsterGaint)
        .op("BuyBooster", &CarShop::BuyBooster)
        .op("BuyFuel", &CarShop::BuyFuel);
}

TOVAL_SCRIPT(CarShop);

// Row order must follow the vehicle numbers, because firstFrame and the buy operations pick rows
// by index. The first vehicle has no unlock key, price, cost box or buy button. The cost boxes and
// buy buttons are pointers to this object's own members, so the rows must not outlive it.
std::array<shop::RingItem, 4> CarShop::vehicles() const {
    return {{
        {kFury, nullptr, 0, nullptr, nullptr, _selectFury, _selectedFury},
        {kHammer, keys::kCarUnlock2, 200, &_costBoxHammer, &_buyHammer, _selectHammer, _selectedHammer},
        {kDaster, keys::kCarUnlock3, 800, &_costBoxDaster, &_buyDaster, _selectDaster, _selectedDaster},
        {kMonster, keys::kCarUnlock4, 1500, &_costBoxMonster, &_buyMonster, _selectMonster, _selectedMonster},
    }};
}

void CarShop::firstFrame() {
    // Prepared first because a purchase that falls short of coins opens the panel through it.
    _tp = shop::panelTween(_digitalStore);
    showCoins();
    shop::showCount(_availableBooster, prefs().getInt(keys::kTotalBooster));
    shop::showCount(_availableFuel, prefs().getInt(keys::kTotalFuel));
    const std::array<shop::RingItem, 4> all = vehicles();
    bool anyBought = false;
    for (const shop::RingItem& vehicle : all)
        anyBought = anyBought || (vehicle.unlockKey && shop::owned(prefs(), vehicle));
    // With nothing bought the first vehicle is the only possible choice; this also gives a new
    // player a valid stored number.
    if (!anyBought) prefs().setInt(keys::kSelectCar, kFury);

    int selected = prefs().getInt(keys::kSelectCar);
    // Guards the index below: 0 or 5 would fall outside the four rows. Such a value stays stored,
    // and showOwned is not run.
    if (selected < kFury || selected > kMonster) return;
    // A stored choice of a vehicle not owned would hide its cost box and so its buy button for good.
    if (!shop::owned(prefs(), all[size_t(selected - 1)])) {
        // For example, a stored 3 with only vehicle 2 bought looks at row index 2, finds it not
        // owned and goes back to 1. Both the local number and the stored one change, so the
        // display and the next run agree.
        selected = kFury;
        prefs().setInt(keys::kSelectCar, kFury);
    }
    shop::showOwned(prefs(), all, selected);
}

void CarShop::everyFrame() {
    hit = shop::shopPress(engine());
    if (!hit) return;
    // Never null here, so an unassigned button reference, which yields null, cannot match a press.
    const SceneObject* pressed = &hit->object();
    for (const shop::RingItem& vehicle : vehicles()) {
        // The first vehicle's buy pointer is null and has to be tested before it is followed.
        if (vehicle.buy && vehicle.buy->get() == pressed) buy(vehicle);
        if (vehicle.select.get() == pressed) select(vehicle.number);
    }
    if (_buyBooster.get() == pressed) BuyBooster();
    if (_buyFuel.get() == pressed) BuyFuel();
}

void CarShop::SelectBlackFury() {
    select(kFury);
}
void CarShop::BuyHammerHambo() {
    // The temporary array lives until the end of this statement, so the reference passed to buy
    // stays valid for the whole call.
    buy(vehicles()[1]);
}
void CarShop::SelectHammerHambo() {
    select(kHammer);
}
void CarShop::BuyDasterTruck() {
    buy(vehicles()[2]);
}
void CarShop::SelectDasterTruck() {
    select(kDaster);
}
void CarShop::BuyMonsterGaint() {
    buy(vehicles()[3]);
}
void CarShop::SelectMonsterGaint() {
    select(kMonster);
}
void CarShop::BuyBooster() {
    buyConsumable(keys::kTotalBooster, _availableBooster);
}
void CarShop::BuyFuel() {
    buyConsumable(keys::kTotalFuel, _availableFuel);
}

// Only a stored purchase touches the display. A shortage of coins opens the panel, and any other
// outcome leaves everything as it was. The balance comes from keys::kTotalCoin, whereas the arrow
// and bow buttons use keys::kCoins.
void CarShop::buy(const shop::RingItem& vehicle) {
    const shop::Bought bought = shop::buy(prefs(), {keys::kTotalCoin, vehicle.price, &vehicle});
    if (bought == shop::Bought::ShortOfCoins) shop::openNoCoinPanel(_tp);
    if (bought != shop::Bought::Stored) return;
    showCoins();
    shop::showUnlocked(vehicle);
}

// Takes the vehicle's number, not its row index.
void CarShop::select(int number) {
    shop::choose(prefs(), vehicles(), number, keys::kSelectCar);
}

// Shared by booster and fuel, which cost the same; the caller supplies the stock key and the text
// that shows that stock.
void CarShop::buyConsumable(const char* stockKey, const Ref<Text3D>& stockText) {
    // There is no vehicle to unlock, hence the null item. The callback adds one unit to the stock
    // through the preference group it is given.
    const shop::Bought bought = shop::buy(prefs(), {keys::kTotalCoin, kConsumablePrice, nullptr,
                                                    [stockKey](PrefGroup& group) { group.addInt(stockKey, 1); }});
    if (bought == shop::Bought::ShortOfCoins) shop::openNoCoinPanel(_tp);
    if (bought != shop::Bought::Stored) return;
    // The count is read back from the preferences, so the text shows what was really stored.
    shop::showCount(stockText, prefs().getInt(stockKey));
    showCoins();
}

void CarShop::showCoins() {
    shop::showCount(_availableTotalCoins, prefs().getInt(keys::kTotalCoin));
}

}  // namespace toval
