/*
 * Shows the arrows left in every frame and keeps DailogBoxScript::gotCoins, the sum a win pays
 * out, in step with them.
 */
#include "scoring/_NoOfAvlblAroows.h"

#include "navigation/DailogBoxScript.h"
#include "scoring/judge_rules.h"
#include "scoring/level_judge.h"

namespace toval {

void _NoOfAvlblAroows::firstFrame() {
    noOfArrowsLbl = Ref<Label>(sceneObject().get<Label>());
    scoreMgr = find("scoreManager");
}

void _NoOfAvlblAroows::everyFrame() {
    forEachJudge(scoreMgr.get(), [&](const LevelJudge* judge) {
        // A judge without an arrow count leaves both the label and the award as they were.
        if (const std::optional<int> left = judge->standing().arrowsLeft()) show(*left);
    });
}

void _NoOfAvlblAroows::show(int arrowsLeft) {
    noOfAvlblArrowsInt = arrowsLeft;
    if (noOfArrowsLbl) noOfArrowsLbl->text = std::to_string(noOfAvlblArrowsInt);
    keepCoinAward(noOfAvlblArrowsInt);
}

void _NoOfAvlblAroows::keepCoinAward(int arrowsLeft) {
    // With 3 arrows left the award is 75.
    DailogBoxScript::gotCoins = coinAward(arrowsLeft);
}

TOVAL_SCRIPT(_NoOfAvlblAroows);

}  // namespace toval
