#include "scoring/_ToDoBoxScript.h"

#include <algorithm>

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/level_judge.h"

namespace toval {

namespace {

const LevelJudge* mixedJudgeOn(const SceneObject* scoreManager) {
    const LevelJudge* mixed = nullptr;
    forEachJudge(scoreManager, [&](const LevelJudge* judge) {
        if (!mixed && judge->objective() == Objective::fruitsAndScore) mixed = judge;
    });
    return mixed;
}

}  // namespace

void _ToDoBoxScript::describe(ClassBuilder<_ToDoBoxScript>& c) {
    c.field("avlblTarget", &_ToDoBoxScript::avlblTarget)
        .field("avlblAroows", &_ToDoBoxScript::avlblAroows)
        .field("avlblTime", &_ToDoBoxScript::avlblTime)
        .field("instLbl", &_ToDoBoxScript::instLbl)
        .field("scorelbl", &_ToDoBoxScript::scorelbl);
}

TOVAL_SCRIPT(_ToDoBoxScript);

void _ToDoBoxScript::firstFrame() {
    scoreMgr = find("scoreManager");
    if (!mixedJudgeOn(scoreMgr.get())) return;
    if (SceneObject* fruit = find("FruitSprite"))
        if (auto* sprite = fruit->get<Sprite>()) sprite->setEnabled(true);
    SceneObject& arrows = avlblAroows->sceneObject();
    arrows.setLocalPosition(arrows.localPosition() - Vec3(0, kArrowsLineDrop, 0));
    SceneObject& instruction = instLbl->sceneObject();
    instruction.setLocalPosition(instruction.localPosition() - Vec3(0, kInstructionLineDrop, 0));
}

void _ToDoBoxScript::everyFrame() {
    if (!scoreMgr) return;
    const int mode = prefs().getInt(keys::kModeValue);
    forEachJudge(scoreMgr.get(), [&](const LevelJudge* judge) {
        const Standing standing = judge->standing();
        if (judge->objective() == Objective::targets) {
            avlblTime->sceneObject().setActive(false);
            scorelbl->sceneObject().setActive(false);
            avlblAroows->text = "Arrows : " + std::to_string(standing.arrowsAllowed.value_or(0));
            avlblTarget->text = "Target : " + std::to_string(standing.targets.value_or(0));
            if (mode == keys::kModeRescue)
                instLbl->text = "Clear All The 3 Rounds";
            else if (mode == keys::kModeArcade)
                instLbl->text = "Burst The Target";
        }
        if (judge->objective() == Objective::ringScore) {
            avlblTime->sceneObject().setActive(false);
            avlblAroows->text = "Arrows : " + std::to_string(standing.arrowsAllowed.value_or(0));
            avlblTarget->text = "Target Score : " + std::to_string(standing.scoreToReach.value_or(0));
            scorelbl->text = std::to_string(_RapidTargetScript::scoreValue);
            if (mode == keys::kModeTarget) instLbl->text = "Complete Your Target";
        }
    });
    const LevelJudge* mixed = mixedJudgeOn(scoreMgr.get());
    log((mixed ? scoreMgr->name() + " (" + mixed->className() + ")" : std::string()) + "mode1");
    if (!mixed) return;
    const Standing standing = mixed->standing();
    const std::string targetScore = std::to_string(standing.scoreToReach.value_or(0));
    scorelbl->text = std::to_string(_RapidTargetScript::scoreValue) + "/" + targetScore;
    avlblAroows->text = "\n\n  Arrows : " + std::to_string(standing.arrowsAllowed.value_or(0));
    instLbl->text = "Clear All The 3 Rounds";
    avlblTarget->text =
        "\n\n   Target Fruit: " + std::to_string(standing.targets.value_or(0)) + "\n\n    Target Score: " + targetScore;
}

}  // namespace toval
