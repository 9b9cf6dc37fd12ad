#include "versus/arrowScriptAI.h"

#include "platform/object/class_registry.h"
#include "scoring/level_judge.h"
#include "versus/ArcherHits.h"
#include "versus/_CamRot.h"
#include "versus/shoootAI.h"

namespace toval {

arrowScriptAI::arrowScriptAI() : ArrowFlight({.stickingTargets = {"ArcheryTarget", "HangingTarget"}}) {}

void arrowScriptAI::describe(ClassBuilder<arrowScriptAI>& c) {
    c.field("velo", &arrowScriptAI::velo)
        .field("InitialVelo", &arrowScriptAI::InitialVelo)
        .field("swooshArrow", &arrowScriptAI::swooshArrow)
        .field("arrowHit", &arrowScriptAI::arrowHit)
        .op<float>("slowMotion", &arrowScriptAI::slowMotion)
        .op("afetrHit", &arrowScriptAI::afetrHit);
}

TOVAL_SCRIPT(arrowScriptAI);

void arrowScriptAI::launched() {
    log("Arrow Hitted*************************************");
}

bool arrowScriptAI::answersContact() const {
    const shoootAI* controller = gameManager ? gameManager->get<shoootAI>() : nullptr;
    return !isCollisionOccured && controller && controller->gameState == shoootAI::GameStates::game;
}

void arrowScriptAI::struckTarget(const SceneObject& target) {
    forEachJudge(scoreMgrObj.get(), [&](LevelJudge* judge) { judge->targetHit(target.name()); });
    if (const ArcherHits* hits = sceneObject().get<ArcherHits>()) hits->count();
}

void arrowScriptAI::missed() {
    forEachJudge(scoreMgrObj.get(), [](LevelJudge* judge) { judge->arrowMissed(); });
}

// Out of range, on the cart, in a wheel or deflected as much as in a target or the ground: the computer
// archer never waits for an arrow that will not land.
void arrowScriptAI::flightEnded() {
    _CamRot::rearm();
}

}  // namespace toval
