/*
 * Decides when an arrow-counting level is won or lost and stores what follows from it. A judge
 * hands its counts, latches and win test to evaluateArrowJudge, which tries the win step first and
 * the fail step after it; a win goes on to declareWin, which writes the rewards, the unlock key
 * and the stars in one group.
 */
#include "scoring/judge_rules.h"

#include <algorithm>
#include <cstdint>

#include "navigation/DailogBoxScript.h"
#include "navigation/FailReason.h"
#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "scoring/best_result.h"
#include "shot/shooot.h"

namespace toval {

int arrowAllowance(int levelArrows, int boughtArrows) {
    return std::clamp(levelArrows, 0, kMostArrows) + std::clamp(boughtArrows, 0, kMostArrows);
}

int coinAward(int arrowsLeft) {
    // The cap is twice kMostArrows because an allowance adds two numbers of up to kMostArrows
    // each.
    return std::clamp(arrowsLeft, 0, 2 * kMostArrows) * kCoinsPerArrow;
}

int coinsAfterAward(int balance, int award) {
    // Added in 64 bits, since a balance near kMostCoins would overflow an int before the clamp
    // could act.
    return int(std::clamp(std::int64_t(balance) + std::int64_t(award), std::int64_t(0), std::int64_t(kMostCoins)));
}

void writeUnlockKey(PrefGroup& win, std::string_view sceneName, char letter) {
    const std::optional<int> number = levels::levelNumber(sceneName);
    if (!number) return;
    // Winning level 4 writes the key made of the letter and 5.
    win.setInt(levels::levelName(letter, *number + 1), 1);
}

std::optional<char> unlockLetterOfMode(Engine& engine) {
    const int mode = engine.prefs().getInt(keys::kModeValue);
    if (mode == keys::kModeRescue || mode == keys::kModeArcade) return levels::modeLetter(mode);
    return std::nullopt;
}

Verdict Verdict::ofModes(std::optional<char> unlockLetter) {
    return {shooot::isLevelCompleted, shooot::isLevelfailed, true, unlockLetter, true};
}

void declareWin(Engine& engine, const Verdict& verdict, int stars, std::optional<int> arrowAward) {
    verdict.completed = true;
    const std::string& scene = engine.activeSceneName();
    engine.prefs().writeGroup([&](PrefGroup& win) {
        if (arrowAward) {
            win.setInt(keys::kPurchasedArrow, 0);
            win.setInt(keys::kCoins, coinsAfterAward(win.getInt(keys::kCoins), *arrowAward));
        }
        if (verdict.unlockLetter) writeUnlockKey(win, scene, *verdict.unlockLetter);
        if (verdict.keepsBest) recordStars(win, scene, stars);
        return true;
    });
}

void evaluateArrowJudge(Engine& engine, const ArrowJudgeState& state, const std::function<bool()>& wonNow) {
    PrefStore& prefs = engine.prefs();
    const Verdict& verdict = state.verdict;
    // The last arrow can still win, as shots may equal the allowance; the latch keeps the award
    // from being paid twice.
    if (!state.winLatch && state.shots <= state.allowed) {
        engine.log().write("noOfHittedArrows:   ", state.loggedCounter);
        if (wonNow()) {
            engine.log().write(state.winText);
            state.winLatch = true;
            // Without an award, declareWin leaves the coins and the bought arrows untouched.
            declareWin(engine, verdict, starsForArrowsLeft(state.allowed - state.shots),
                       verdict.touchesStore ? std::optional<int>(DailogBoxScript::gotCoins) : std::nullopt);
        }
    }
    // With 8 of 8 arrows shot both steps are reached in one call. If the eighth arrow has just
    // won, wonNow is still true and no failure follows.
    if (!state.failLatch && state.shots >= state.allowed && !wonNow()) {
        if (verdict.touchesStore) prefs.setInt(keys::kPurchasedArrow, 0);
        engine.log().write("************LEVEL FAILED************");
        state.failLatch = true;
        verdict.failed = true;
        FailReason::note(FailReason::kOutOfArrows);
    }
}

}  // namespace toval
