/*
 * Polls shoootAI's two static result flags and, on the first frame either is set, triggers the
 * slide down and writes the title. isOnceDown then latches, so neither later flag changes nor the
 * close button can bring the dialog down again.
 */
#include "versus/DailogBoxScriptAI.h"

#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"
#include "versus/shoootAI.h"

namespace toval {

void DailogBoxScriptAI::describe(ClassBuilder<DailogBoxScriptAI>& c) {
    c.field("statusTxt", &DailogBoxScriptAI::statusTxt).op("onCrossClick", &DailogBoxScriptAI::onCrossClick);
}

TOVAL_SCRIPT(DailogBoxScriptAI);

void DailogBoxScriptAI::firstFrame() {
    // Static flags outlive the scene: a result left from the previous level would drop the dialog
    // at once.
    shoootAI::isAILevelfailed = false;
    shoootAI::isAILevelCompleted = false;
    isOnceDown = false;
}

// With both flags set the win is what the dialog shows.
void DailogBoxScriptAI::everyFrame() {
    if (isOnceDown || !(shoootAI::isAILevelfailed || shoootAI::isAILevelCompleted)) return;
    if (auto* animator = sceneObject().get<Animator>()) animator->setTrigger("BoxDownTrigger");
    if (statusTxt && shoootAI::isAILevelfailed) statusTxt->text = "Level Failed";
    if (statusTxt && shoootAI::isAILevelCompleted) statusTxt->text = "Level Completed";
    isOnceDown = true;
}

void DailogBoxScriptAI::onCrossClick() {
    if (auto* animator = sceneObject().get<Animator>()) animator->setTrigger("BoxUpTrigger");
}

}  // namespace toval
