#pragma once
// Every key of the preference store and every scene name the game loads, and the level-name rule.

#include <optional>
#include <string>
#include <string_view>

namespace toval::keys {

// Preference store keys.
inline constexpr const char* kCoins = "CoinsPref";
inline constexpr const char* kOneTime = "oneTime";
inline constexpr const char* kPurchasedArrow = "purchasedArrow";
inline constexpr const char* kModeValue = "modeValue";
inline constexpr const char* kTargetLevel = "targetLvl";
inline constexpr const char* kRescueLevel = "rescueLvl";
inline constexpr const char* kArcadeLevel = "arcadeLvl";
inline constexpr const char* kComingFromMain = "comingfrommain";
inline constexpr const char* kSound = "soundPref";
inline constexpr const char* kMusic = "musicPref";
inline constexpr const char* kBowSelection = "bowSelctionValue";
inline constexpr const char* kTargetUnlock = "targetUnlockPref";
inline constexpr const char* kSoundText = "sound";
inline constexpr const char* kBow1 = "Bow1";
inline constexpr const char* kBow2 = "Bow2";
inline constexpr const char* kBow3 = "Bow3";

// The gun and vehicle shops keep a coin balance of their own.
inline constexpr const char* kTotalCoin = "total_coin";
inline constexpr const char* kGunUnlock1 = "Gun_unlock_1";
inline constexpr const char* kGunUnlock2 = "Gun_unlock_2";
inline constexpr const char* kGunUnlock3 = "Gun_unlock_3";
inline constexpr const char* kGunUnlock4 = "Gun_unlock_4";
inline constexpr const char* kSelectedGun = "SELECTED_GUN";
inline constexpr const char* kTotalBullets = "Total_BULLETS";
inline constexpr const char* kCarUnlock2 = "car_unlock2";
inline constexpr const char* kCarUnlock3 = "car_unlock3";
inline constexpr const char* kCarUnlock4 = "car_unlock4";
inline constexpr const char* kSelectCar = "select_car";
inline constexpr const char* kTotalFuel = "TOTAL_FUEL";
inline constexpr const char* kTotalBooster = "Total_BOOSTER";
// 1 once the shops' menu has given its one-time purse of "total_coin".
inline constexpr const char* kShopCoinGift = "shopCoinGift";

// Values of "comingfrommain".
inline constexpr const char* kTrue = "true";
inline constexpr const char* kFalse = "false";

// Modes as "modeValue" stores them.
inline constexpr int kModeTarget = 1;
inline constexpr int kModeRescue = 2;
inline constexpr int kModeArcade = 3;

// Last level number of each mode.
inline constexpr int kTargetLevels = 15;
inline constexpr int kRescueLevels = 8;
inline constexpr int kArcadeLevels = 15;

}  // namespace toval::keys

namespace toval::scenes {

inline constexpr const char* kMainPage = "mainPage";
inline constexpr const char* kModePage = "modePage";
inline constexpr const char* kTargetLevelPage = "targetLevelPage";
inline constexpr const char* kRescueLevelPage = "rescueLevelPage";
inline constexpr const char* kArcadeLevelPage = "arcadeLevelPage";
inline constexpr const char* kGirlScene = "GirlScene";
inline constexpr const char* kAllShop = "allShop";
inline constexpr const char* kExitPage = "exitPage";
inline constexpr const char* kResetPage = "resetPage";
inline constexpr const char* kLevelPage = "LevelPage";
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kArchery = "archery";
inline constexpr const char* kCarouselMenu = "Menu";
inline constexpr const char* kSelectionPage = "Selection_page";
// The program's first scene; it opens "mainPage" after its wait.
inline constexpr const char* kSplash = "splash";

}  // namespace toval::scenes

namespace toval::levels {

// The mode letter of a "modeValue": 'T', 'L' or 'A'; nothing for any other value.
std::optional<char> modeLetter(int modeValue);

// The key that holds the level chosen last in a mode: "targetLvl", "rescueLvl" or "arcadeLvl".
std::optional<const char*> selectedLevelKey(int modeValue);

// "T" + 12 -> "T12".
std::string levelName(char letter, int number);

// A whole decimal number that is all of `text` ("5" -> 5; "", "5x" and numbers past the 32-bit range give
// nothing). The computer-archer levels are named by such a number.
std::optional<int> wholeNumber(std::string_view text);

// The numbered scene `step` away from the numbered scene `name` ("3", +1 -> "4"); nothing when `name` is
// not a whole number or the result would be below 1.
std::optional<std::string> numberedNeighbour(std::string_view name, int step);

// The level number of a level name: the text from its second character on, as a decimal number.
// "T12" -> 12; "T", "Tx", "T1x", "" and numbers past the 32-bit range give nothing.
std::optional<int> levelNumber(std::string_view name);

}  // namespace toval::levels
