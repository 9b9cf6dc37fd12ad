#include "scoring/level_judge.h"

namespace toval {

namespace {

std::optional<int> difference(std::optional<int> whole, std::optional<int> spent) {
    if (!whole || !spent) return std::nullopt;
    return *whole - *spent;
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
