#pragma once
// The best result of every level, as its button shows it: stars 1 to 3 for a win, 0 before the first win.
// Only a better win raises them.

#include <string_view>

namespace toval {

class PrefGroup;
class PrefStore;

inline constexpr int kMostStars = 3;

// A win with no arrow left earns 1 star, with one arrow left 2, with more 3.
int starsForArrowsLeft(int arrowsLeft);
// A win against the clock earns 3 stars with over half the time left, 2 with over a quarter, else 1.
int starsForTimeLeft(float secondsLeft, float secondsGiven);

int bestStars(PrefStore& prefs, std::string_view levelName);
// Stores `stars` for the level when they beat its best; a stored best outside 0 to 3 counts as none.
void recordStars(PrefGroup& win, std::string_view levelName, int stars);

// How many of the levels `letter`1 to `letter``count` have been won.
int levelsWon(PrefStore& prefs, char letter, int count);

}  // namespace toval
