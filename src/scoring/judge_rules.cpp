#include "scoring/judge_rules.h"

#include "navigation/DailogBoxScript.h"
#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "scoring/level_judge.h"
#include "shot/shooot.h"

namespace toval {

void writeUnlockKey(Engine& engine, char letter) {
    const std::optional<int> number = levels::levelNumber(engine.activeSceneName());
    if (!number) return;
    engine.prefs().setInt(levels::levelName(letter, *number + 1), 1);
}

std::optional<char> unlockLetterOfMode(Engine& engine) {
    const int mode = engine.prefs().getInt(keys::kModeValue);
    if (mode == keys::kModeRescue || mode == keys::kModeArcade) return levels::modeLetter(mode);
    return std::nullopt;
}

void evaluateArrowJudge(LevelJudge& judge, const ArrowJudgeState& state, const std::function<bool()>& wonNow) {
    Engine& engine = judge.engine();
    PrefStore& prefs = engine.prefs();
    if (!state.winLatch && state.shots <= state.allowed) {
        engine.log().write("noOfHittedArrows:   " + std::to_string(state.loggedCounter));
        if (wonNow()) {
            prefs.setInt(keys::kPurchasedArrow, 0);
            prefs.setInt(keys::kCoins, prefs.getInt(keys::kCoins) + DailogBoxScript::gotCoins);
            engine.log().write(state.winText);
            state.winLatch = true;
            judge.declareWon();
            if (state.unlockLetter) writeUnlockKey(engine, *state.unlockLetter);
        }
    }
    if (!state.failLatch && state.shots >= state.allowed && !wonNow()) {
        prefs.setInt(keys::kPurchasedArrow, 0);
        engine.log().write("************LEVEL FAILED************");
        state.failLatch = true;
        shooot::isLevelfailed = true;
    }
}

}  // namespace toval
