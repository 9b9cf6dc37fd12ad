#include "scoring/level_judge.h"

#include <algorithm>

namespace toval {

namespace {

// More can be spent than there was (shots after the allowance, a target hit twice, both archers' arrows
// landing after the last target): what is left is then nothing, never less.
std::optional<int> difference(std::optional<int> whole, std::optional<int> spent) {
    if (!whole || !spent) return std::nullopt;
    return std::max(*whole - *spent, 0);
}

}  // namespace

std::optional<int> Standing::arrowsLeft() const {
    return difference(arrowsAllowed, arrowsShot);
}

std::optional<int> Standing::targetsLeft() const {
    return difference(targets, targetsHit);
}

std::vector<LevelJudge*> judgesOn(const SceneObject* scoreManager) {
    std::vector<LevelJudge*> judges;
    forEachJudge(scoreManager, [&](LevelJudge* judge) { judges.push_back(judge); });
    return judges;
}

}  // namespace toval
