#pragma once
// What the three arrow-counting judges share: one win step and one fail step in the same call, and the
// unlock key of the next level.

#include <functional>
#include <optional>

#include "platform/object/script.h"

namespace toval {

class LevelJudge;

struct ArrowJudgeState {
    int shots;
    int allowed;
    int loggedCounter;
    const char* winText;
    std::optional<char> unlockLetter;  // none: the win writes no key
    bool& winLatch;
    bool& failLatch;
};

// `judge` declares the win. `wonNow` is asked again for the fail step, with the values as they then are.
void evaluateArrowJudge(LevelJudge& judge, const ArrowJudgeState& state, const std::function<bool()>& wonNow);

// Writes 1 under the letter followed by the running level's number + 1; a scene name whose number does not
// parse writes nothing.
void writeUnlockKey(Engine& engine, char letter);

// "L" in Rescue mode and "A" in Arcade mode, as "modeValue" says; nothing in any other mode.
std::optional<char> unlockLetterOfMode(Engine& engine);

}  // namespace toval
