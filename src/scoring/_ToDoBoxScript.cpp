#include "scoring/_ToDoBoxScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"
#include "scoring/_RapidTargetScript.h"

namespace toval {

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
    if (!scoreMgr || !scoreMgr->get<ArrowAndTargetBassed>()) return;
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
    if (scoreMgr->get<_ArrowBassedScore>()) {
        avlblTime->sceneObject().setActive(false);
        scorelbl->sceneObject().setActive(false);
        avlblAroows->text = "Arrows : " + std::to_string(_ArrowBassedScore::_noOfArrows);
        avlblTarget->text = "Target : " + std::to_string(_ArrowBassedScore::_noOfTarget);
        if (mode == keys::kModeRescue) instLbl->text = "Clear All The 3 Rounds";
        else if (mode == keys::kModeArcade) instLbl->text = "Burst The Target";
    }
    if (scoreMgr->get<_RapidScore>()) {
        avlblTime->sceneObject().setActive(false);
        avlblAroows->text = "Arrows : " + std::to_string(_RapidScore::_noOfArrows);
        avlblTarget->text = "Target Score : " + std::to_string(_RapidScore::_targetScore);
        scorelbl->text = std::to_string(_RapidTargetScript::scoreValue);
        if (mode == keys::kModeTarget) instLbl->text = "Complete Your Target";
    }
    const ArrowAndTargetBassed* mixed = scoreMgr->get<ArrowAndTargetBassed>();
    log((mixed ? scoreMgr->name() + " (" + mixed->className() + ")" : std::string()) + "mode1");
    if (mixed) {
        scorelbl->text =
            std::to_string(_RapidTargetScript::scoreValue) + "/" + std::to_string(ArrowAndTargetBassed::__targetScore);
        avlblAroows->text = "\n\n  Arrows : " + std::to_string(ArrowAndTargetBassed::__noOfArrows);
        instLbl->text = "Clear All The 3 Rounds";
        avlblTarget->text = "\n\n   Target Fruit: " + std::to_string(ArrowAndTargetBassed::__noOfTarget) +
                            "\n\n    Target Score: " + std::to_string(ArrowAndTargetBassed::__targetScore);
    }
}

}  // namespace toval
