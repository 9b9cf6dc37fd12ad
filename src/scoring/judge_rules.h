#pragma once
// What the three arrow-counting judges share: one win step and one fail step in the same call, the unlock
// key of the next level, and the counts they add up with the limits that keep every sum in range.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/object/script.h"

namespace toval {

class PrefGroup;

// A level gives at most 9 arrows and asks for at most 390 points; the limits lie far above, where the sums of
// arrows, points and coins still fit.
inline constexpr int kMostArrows = 1000;  // arrows a level gives (scene data), and bought arrows counted
inline constexpr int kMostScoreToReach = 1000000;
inline constexpr int kCoinsPerArrow = 25;  // the award for each arrow left when a level is won
inline constexpr int kMostCoins = std::numeric_limits<std::int32_t>::max();  // the most the store holds

// The arrows a level allows: its own and the bought ones, each taken as 0 to kMostArrows.
int arrowAllowance(int levelArrows, int boughtArrows);
// kCoinsPerArrow for each arrow left, none for fewer than none.
int coinAward(int arrowsLeft);
// The balance after the award, 0 to kMostCoins whatever the stored balance held.
int coinsAfterAward(int balance, int award);

// What a judge's win or loss changes beyond its own latches: the level flags it sets and, in the levels of
// the three modes, the stored rewards and the level's best result.
struct Verdict {
    bool& completed;
    bool& failed;
    bool touchesStore;                 // a win pays the coin award; either outcome clears the bought arrows
    std::optional<char> unlockLetter;  // none: the win writes no key
    bool keepsBest = false;            // a win raises the level's best stars when it beats them

    // The levels of the three modes: the shot controller's flags and the stored rewards.
    static Verdict ofModes(std::optional<char> unlockLetter);
};

// A win as `verdict` says: the flag, the next level's unlock key and, where the level keeps it, its best
// result raised to `stars` when they beat it; with an `arrowAward`, the bought arrows are used up and the
// award is paid. What it stores is stored whole or not at all.
void declareWin(Engine& engine, const Verdict& verdict, int stars, std::optional<int> arrowAward = std::nullopt);

struct ArrowJudgeState {
    int shots;
    int allowed;
    int loggedCounter;
    const char* winText;
    bool& winLatch;
    bool& failLatch;
    Verdict verdict;
};

// `wonNow` is asked again for the fail step, with the values as they then are.
void evaluateArrowJudge(Engine& engine, const ArrowJudgeState& state, const std::function<bool()>& wonNow);

// Writes 1 under the letter followed by the number of level `sceneName` + 1; a scene name whose number does
// not parse writes nothing.
void writeUnlockKey(PrefGroup& win, std::string_view sceneName, char letter);

// "L" in Rescue mode and "A" in Arcade mode, as "modeValue" says; nothing in any other mode.
std::optional<char> unlockLetterOfMode(Engine& engine);

}  // namespace toval
