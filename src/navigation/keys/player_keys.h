#pragma once
// The keys of the player's own choices and records: how fast the aiming camera turns, which ring face the
// targets wear, the skill level, and the best result of every level. Deleting every key (the reset page) clears them
// too.

#include <string>
#include <string_view>

namespace toval::playerKeys {

// The aiming camera's drag speed in percent of the level's own speed; never written reads as 100.
inline constexpr const char* kAimSpeedPercent = "aimSpeedPercent";
// 0 the classic ring face, 1 the colour-safe face (points and a pattern on every ring).
inline constexpr const char* kRingStyle = "ringStyle";
inline constexpr int kRingStyleClassic = 0;
inline constexpr int kRingStyleClear = 1;
// The skill level, 1 to 6 as the practice range's cubes describe them; never written reads as 1, no wind.
inline constexpr const char* kSkillLevel = "skillLevel";

// The best stars (1 to 3) won in a level; never written reads as 0, not won yet. "T5" -> "bestStars_T5".
std::string bestStarsKey(std::string_view levelName);

}  // namespace toval::playerKeys
