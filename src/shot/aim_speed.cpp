/*
 * Keeps the table of aim speeds, checks the stored choice against it and moves along it, so that
 * each speed returned is an entry of the table.
 */
#include "shot/aim_speed.h"

#include <algorithm>
#include <array>
#include <string>

#include "navigation/keys/player_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace toval {

namespace {

// Kept in rising order, since steppedAimSpeed() moves by index; 100 must stay in it as the
// fallback.
constexpr std::array<int, 5> kSteps{50, 75, 100, 150, 200};
constexpr int kLevelsOwnSpeed = 100;

}  // namespace

std::span<const int> aimSpeedSteps() {
    return kSteps;
}

int storedAimSpeedPercent(PrefStore& prefs, Log& log) {
    const int stored = prefs.getInt(playerKeys::kAimSpeedPercent);
    if (stored == 0) return kLevelsOwnSpeed;
    if (std::find(kSteps.begin(), kSteps.end(), stored) != kSteps.end()) return stored;
    log.error(std::string("preference store: \"") + playerKeys::kAimSpeedPercent + "\": " + std::to_string(stored) +
              " is not an aim speed step (50, 75, 100, 150 or 200); aiming at 100");
    return kLevelsOwnSpeed;
}

int steppedAimSpeed(int percent, int direction) {
    auto at = std::find(kSteps.begin(), kSteps.end(), percent);
    if (at == kSteps.end()) return kLevelsOwnSpeed;
    // From 150 (index 3) one step up gives 200; another would be index 5 and is held at 4.
    const long index = std::clamp<long>((at - kSteps.begin()) + direction, 0, long(kSteps.size()) - 1);
    return kSteps[size_t(index)];
}

}  // namespace toval
