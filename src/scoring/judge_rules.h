#pragma once
// What the three arrow-counting judges share: one win step and one fail step in the same call, and the
// unlock key of the next level.

#include <functional>
#include <optional>

#include "platform/object/script.h"

namespace toval {

// What a judge's win or loss changes beyond its own latches: the level flags it sets and, in the levels of
// the three modes, the stored rewards.
struct Verdict {
    bool& completed;
    bool& failed;
    bool touchesStore;                 // a win pays the coin award; either outcome clears the bought arrows
    std::optional<char> unlockLetter;  // none: the win writes no key

    // The levels of the three modes: the shot controller's flags and the stored rewards.
    static Verdict ofModes(std::optional<char> unlockLetter);
};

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

// Writes 1 under the letter followed by the running level's number + 1; a scene name whose number does not
// parse writes nothing.
void writeUnlockKey(Engine& engine, char letter);

// "L" in Rescue mode and "A" in Arcade mode, as "modeValue" says; nothing in any other mode.
std::optional<char> unlockLetterOfMode(Engine& engine);

}  // namespace toval
