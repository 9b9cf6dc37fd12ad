/*
 * Turns what a winner had left into stars and keeps each level's best in the preference store.
 * recordStars writes through the caller's group, so the stars are stored along with the rest of
 * the win.
 */
#include "scoring/best_result.h"

#include <algorithm>

#include "navigation/keys/keys.h"
#include "navigation/keys/player_keys.h"
#include "platform/prefs/pref_store.h"

namespace toval {

int starsForArrowsLeft(int arrowsLeft) {
    // With 4 arrows left the clamp gives 2, hence 3 stars.
    return 1 + std::clamp(arrowsLeft, 0, kMostStars - 1);
}

int starsForTimeLeft(float secondsLeft, float secondsGiven) {
    // Keeps the division below from running with a zero or negative total.
    if (secondsGiven <= 0.0f) return 1;
    const float share = secondsLeft / secondsGiven;
    // Exactly half, such as 30 of 60 seconds, is not over half and earns 2 stars.
    if (share > 0.5f) return 3;
    if (share > 0.25f) return 2;
    return 1;
}

namespace {
int starsIn(int stored) {
    return stored >= 0 && stored <= kMostStars ? stored : 0;
}
}  // namespace

int bestStars(PrefStore& prefs, std::string_view levelName) {
    return starsIn(prefs.getInt(playerKeys::bestStarsKey(levelName)));
}

void recordStars(PrefGroup& win, std::string_view levelName, int stars) {
    // The lower bound of 1 makes any recorded win count in levelsWon.
    stars = std::clamp(stars, 1, kMostStars);
    const std::string key = playerKeys::bestStarsKey(levelName);
    if (stars > starsIn(win.getInt(key))) win.setInt(key, stars);
}

int levelsWon(PrefStore& prefs, char letter, int count) {
    int won = 0;
    for (int number = 1; number <= count; ++number)
        if (bestStars(prefs, levels::levelName(letter, number)) > 0) ++won;
    return won;
}

}  // namespace toval
