#include "scoring/_NoOfTarget.h"

#include "scoring/level_judge.h"

namespace toval {

void _NoOfTarget::firstFrame() {
    targetLbl = Ref<Label>(sceneObject().get<Label>());
    scoreMgr = find("scoreManager");
}

void _NoOfTarget::everyFrame() {
    // Targets or fruits left; a level judged by its score alone shows the score to reach.
    forEachJudge(scoreMgr.get(), [&](const LevelJudge* judge) {
        const Standing standing = judge->standing();
        if (const std::optional<int> left = standing.targetsLeft())
            show(*left);
        else if (standing.scoreToReach)
            show(*standing.scoreToReach);
    });
}

void _NoOfTarget::show(int value) {
    if (targetLbl) targetLbl->text = std::to_string(value);
}

TOVAL_SCRIPT(_NoOfTarget);

}  // namespace toval
