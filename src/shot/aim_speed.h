#pragma once
// The player's aim sensitivity: a few steps from half to twice the level's own drag speed, kept in the store.

#include <span>

namespace toval {

class PrefStore;
class Log;

// The steps in percent, slowest first; 100 is the level's own speed.
std::span<const int> aimSpeedSteps();

// The stored step; a key never written is 100, and a stored value that is not a step is reported in `log`
// (naming the key and the value) and read as 100.
int storedAimSpeedPercent(PrefStore& prefs, Log& log);

// The next step slower (-1) or faster (+1) than `percent`, held at the ends.
int steppedAimSpeed(int percent, int direction);

}  // namespace toval
