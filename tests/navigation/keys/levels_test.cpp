/*
 * Pins the two directions of level naming: a name is parsed into its number, and a mode's letter
 * joined with a number gives a name.
 */
#include <gtest/gtest.h>

#include "navigation/keys/keys.h"

namespace toval {
namespace {

TEST(LevelNames, NumberIsTheTextAfterTheModeLetter) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // Everything after the first letter must be digits that fit an int: "T1x" and "T 1" are
    // refused whole, and 99999999999 gives no number instead of a wrapped one.
    const Case cases[] = {{"T1", 1},
                          {"T12", 12},
                          {"L8", 8},
                          {"A15", 15},
                          {"T16", 16},
                          {"T", std::nullopt},
                          {"", std::nullopt},
                          {"Tx", std::nullopt},
                          {"T1x", std::nullopt},
                          {"T 1", std::nullopt},
                          {"T99999999999", std::nullopt},
                          {"archery", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(levels::levelNumber(c.name), c.number) << c.name;
}

TEST(LevelNames, NextLevelNameFollowsTheMode) {
    EXPECT_EQ(levels::levelName(*levels::modeLetter(keys::kModeTarget), 15 + 1), "T16");
    EXPECT_EQ(levels::levelName(*levels::modeLetter(keys::kModeRescue), 2), "L2");
    EXPECT_EQ(levels::levelName(*levels::modeLetter(keys::kModeArcade), 3), "A3");
    // Zero maps to no letter, so the result needs checking before it is dereferenced.
    EXPECT_FALSE(levels::modeLetter(0));
}

}  // namespace
}  // namespace toval
