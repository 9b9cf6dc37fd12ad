/*
 * Judges a level by ring score alone. firstFrame resets the static counts and limits, shotFired
 * counts arrows, and a miss or a ring score calls calRapidScore, which lets evaluateArrowJudge
 * compare the shared _RapidTargetScript::scoreValue with the score to reach.
 */
#include "scoring/_RapidScore.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/judge_rules.h"

namespace toval {

void _RapidScore::describe(ClassBuilder<_RapidScore>& c) {
    c.field("noOfArrows", &_RapidScore::noOfArrows, 0, kMostArrows)
        .field("targetScore", &_RapidScore::targetScore, 0, kMostScoreToReach)
        .classField(&_RapidScore::hittedArrowsNum)
        .classField(&_RapidScore::noOfTargetHit)
        .classField(&_RapidScore::isOnceCompleted)
        .classField(&_RapidScore::isOnceFailed)
        .classField(&_RapidScore::_targetScore)
        .classField(&_RapidScore::_noOfArrows)
        .classField(&_RapidScore::current_);
}

TOVAL_SCRIPT(_RapidScore);

void _RapidScore::firstFrame() {
    current_ = Ref<_RapidScore>(this);
    hittedArrowsNum = 0;
    noOfTargetHit = 0;
    _targetScore = targetScore;
    _noOfArrows = arrowAllowance(noOfArrows, prefs().getInt(keys::kPurchasedArrow));
    isOnceCompleted = false;
    isOnceFailed = false;
}

Standing _RapidScore::standing() const {
    // No target counts are given, so a display that looks for targets left falls back to the score
    // to reach.
    return {.arrowsAllowed = _noOfArrows, .arrowsShot = noOfTargetHit, .scoreToReach = _targetScore};
}

void _RapidScore::calRapidScore() {
    _RapidScore* judge = current_.get();
    if (!judge) return;
    // noOfTargetHit is the number of shots that is checked against the allowance, while
    // hittedArrowsNum goes only to the log. The unlock letter is 'T' whatever mode is stored.
    evaluateArrowJudge(judge->engine(),
                       {noOfTargetHit, _noOfArrows, hittedArrowsNum, "******LEVEL COMPLETED*********", isOnceCompleted,
                        isOnceFailed, Verdict::ofModes('T')},
                       [] { return _RapidTargetScript::scoreValue >= _targetScore; });
}

}  // namespace toval
