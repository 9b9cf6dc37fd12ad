/*
 * Turns a skill level into its rules, name and title through one table, and moves the level to and
 * from the preference store. Lookups, steps and writes clamp to 1 through 6, while a read reports
 * a bad stored value and falls back to 1.
 */
#include "shot/skill_level.h"

#include <algorithm>
#include <array>

#include "navigation/keys/player_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"

namespace toval {

namespace {

struct Skill {
    const char* name;
    SkillRules rules;
};

// Row order is the level order, level 1 first. A missing row would still compile but leave a null
// name. Levels 3 to 5 share the same rules here.
constexpr std::array<Skill, kHighestSkill> kSkills{{
    {"Sheriff of Nottingham", {WindChange::never, true}},
    {"Pawn", {WindChange::everyDistance, true}},
    {"Hobby Archer", {WindChange::everyArrow, true}},
    {"Huntsman", {WindChange::everyArrow, true}},
    {"Merry Green Man", {WindChange::everyArrow, true}},
    {"Robin Hood", {WindChange::everyArrow, false}},
}};

// Clamping comes before the subtraction, so the index stays within the table: 9 becomes 6 and
// reads row 5, 0 becomes 1 and reads row 0.
const Skill& skillOf(int skill) {
    return kSkills[size_t(std::clamp(skill, kLowestSkill, kHighestSkill) - kLowestSkill)];
}

}  // namespace

SkillRules skillRules(int skill) {
    return skillOf(skill).rules;
}

int storedSkillLevel(PrefStore& prefs, Log& log) {
    const int stored = prefs.getInt(playerKeys::kSkillLevel);
    // An unwritten key reads as 0, so this case returns 1 without an error.
    if (stored == 0) return kLowestSkill;
    if (stored >= kLowestSkill && stored <= kHighestSkill) return stored;
    log.error(std::string("preference store: \"") + playerKeys::kSkillLevel + "\": " + std::to_string(stored) +
              " is not a skill level (1 to 6); playing at 1");
    return kLowestSkill;
}

void storeSkillLevel(PrefStore& prefs, int skill) {
    prefs.setInt(playerKeys::kSkillLevel, std::clamp(skill, kLowestSkill, kHighestSkill));
}

int steppedSkillLevel(int skill, int direction) {
    return std::clamp(skill + direction, kLowestSkill, kHighestSkill);
}

std::string skillLevelName(int skill) {
    return skillOf(skill).name;
}

std::string skillLevelTitle(int skill) {
    return std::to_string(std::clamp(skill, kLowestSkill, kHighestSkill)) + " " + skillLevelName(skill);
}

}  // namespace toval
