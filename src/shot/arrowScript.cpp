/*
 * Passes what ArrowFlight finds on to the judges of the score manager: struckTarget() runs on a
 * contact with a "Target"-tagged object, missed() on reaching the ground or when the flight goes
 * out of range or stalls.
 */
#include "shot/arrowScript.h"

#include "scoring/_RapidTargetScript.h"
#include "scoring/level_judge.h"
#include "targets/LapModeScript.h"

namespace toval {

arrowScript::arrowScript()
    : ArrowFlight({.stickingTargets = {"ArcheryTarget", "HangingTarget", _RapidTargetScript::kRapidTargetName}}) {}

void arrowScript::describe(ClassBuilder<arrowScript>& c) {
    c.field("velo", &arrowScript::velo)
        .field("InitialVelo", &arrowScript::InitialVelo)
        .field("swooshArrow", &arrowScript::swooshArrow)
        .field("arrowHit", &arrowScript::arrowHit)
        .op<float>("slowMotion", &arrowScript::slowMotion)
        .op("afetrHit", &arrowScript::afetrHit);
}

void arrowScript::missed() {
    forEachJudge(scoreMgrObj.get(), [&](LevelJudge* judge) {
        if (judge->objective() == Objective::ringScore) log("Inside Rapid Score");
        judge->arrowMissed();
    });
}

void arrowScript::struckTarget(const SceneObject& target) {
    forEachJudge(scoreMgrObj.get(), [&](LevelJudge* judge) {
        // This return ends only this judge's turn; the lap check below still runs.
        if (!judge->targetHit(target.name())) return;
        if (judge->objective() == Objective::targets) log("Inside Kite");
        if (judge->objective() == Objective::fruitsAndScore) log("Inside ArrowAndTargetBassed Score");
    });
    // Set whatever the judges answered, but only where the score manager carries a LapModeScript
    // and the target is not the rapid one.
    if (scoreMgrObj && scoreMgrObj->get<LapModeScript>() && target.name() != _RapidTargetScript::kRapidTargetName)
        LapModeScript::islapOn = true;
}

TOVAL_SCRIPT(arrowScript);

}  // namespace toval
