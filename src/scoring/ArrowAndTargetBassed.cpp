/*
 * Judges a level that is won by hitting every object tagged "Fruit" and also reaching a ring
 * score. firstFrame copies the scene's numbers into static fields and clears the counts; shots and
 * hits then raise them, and each fruit hit, miss or ring score leads to calculateArrowBassedScore,
 * which passes them to evaluateArrowJudge. That method is static and reaches the engine through
 * current_, so it does nothing until firstFrame has run.
 */
#include "scoring/ArrowAndTargetBassed.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/judge_rules.h"

namespace toval {

void ArrowAndTargetBassed::describe(ClassBuilder<ArrowAndTargetBassed>& c) {
    c.field("_noOfArrows", &ArrowAndTargetBassed::_noOfArrows, 0, kMostArrows)
        .field("_targetScore", &ArrowAndTargetBassed::_targetScore, 0, kMostScoreToReach)
        .classField(&ArrowAndTargetBassed::_noOfHittedArrows)
        .classField(&ArrowAndTargetBassed::_noOfTargetHittedByArrow)
        .classField(&ArrowAndTargetBassed::isOnceCompleted)
        .classField(&ArrowAndTargetBassed::isOnceFailed)
        .classField(&ArrowAndTargetBassed::__targetScore)
        .classField(&ArrowAndTargetBassed::__noOfTarget)
        .classField(&ArrowAndTargetBassed::__noOfArrows)
        .classField(&ArrowAndTargetBassed::current_);
}

TOVAL_SCRIPT(ArrowAndTargetBassed);

void ArrowAndTargetBassed::firstFrame() {
    current_ = Ref<ArrowAndTargetBassed>(this);
    _noOfHittedArrows = 0;
    _noOfTargetHittedByArrow = 0;
    // Counted once, so the goal stays fixed while fruits disappear during play.
    _noOfTarget = __noOfTarget = int(engine().findAllWithTag("Fruit").size());
    __targetScore = _targetScore;
    // With 5 arrows from the level and 3 bought ones the allowance is 8.
    __noOfArrows = arrowAllowance(_noOfArrows, prefs().getInt(keys::kPurchasedArrow));
    isOnceCompleted = false;
    isOnceFailed = false;
}

Standing ArrowAndTargetBassed::standing() const {
    return {.arrowsAllowed = __noOfArrows,
            .arrowsShot = _noOfHittedArrows,
            .targets = __noOfTarget,
            .targetsHit = _noOfTargetHittedByArrow,
            .scoreToReach = __targetScore};
}

bool ArrowAndTargetBassed::targetHit(std::string_view targetName) {
    if (targetName == _RapidTargetScript::kRapidTargetName) return false;
    // The count has to rise before the evaluation, so that hitting the last fruit can win in this
    // same call.
    _noOfTargetHittedByArrow += 1;
    calculateArrowBassedScore();
    return true;
}

void ArrowAndTargetBassed::calculateArrowBassedScore() {
    ArrowAndTargetBassed* judge = current_.get();
    if (!judge) return;
    Engine& engine = judge->engine();
    // The latches go in by reference, so the evaluation can set them here.
    evaluateArrowJudge(
        engine,
        {_noOfHittedArrows, __noOfArrows, _noOfHittedArrows, "******LEVEL COMPLETED INSIDE MIXED*********",
         isOnceCompleted, isOnceFailed, Verdict::ofModes(unlockLetterOfMode(engine))},
        [] { return _noOfTargetHittedByArrow >= __noOfTarget && _RapidTargetScript::scoreValue >= __targetScore; });
}

}  // namespace toval
