#pragma once
// The player's skill level, as the practice range's six cubes describe it: how the wind blows (none, light
// or strong), when it may change (never, with every distance, before every arrow) and whether the crosshair
// shows. Level 1 plays every level as it was made: no wind, the crosshair shown.

#include <string>

namespace toval {

class PrefStore;
class Log;

enum class WindChange { never, everyDistance, everyArrow };

struct SkillRules {
    WindChange windChange = WindChange::never;
    bool crosshairShown = true;
};

inline constexpr int kLowestSkill = 1;
inline constexpr int kHighestSkill = 6;

SkillRules skillRules(int skill);
// The stored level; a key never written is 1, and a stored value outside 1 to 6 is reported in `log`
// (naming the key and the value) and read as 1.
int storedSkillLevel(PrefStore& prefs, Log& log);
void storeSkillLevel(PrefStore& prefs, int skill);
// The level one lower (-1) or higher (+1) than `skill`, held at the ends.
int steppedSkillLevel(int skill, int direction);
// 3 -> "Hobby Archer": the name its cube gives the level.
std::string skillLevelName(int skill);
// 3 -> "3 Hobby Archer": the level and its name.
std::string skillLevelTitle(int skill);

}  // namespace toval
