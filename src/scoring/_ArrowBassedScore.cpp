#include "scoring/_ArrowBassedScore.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "scoring/judge_rules.h"

namespace toval {

void _ArrowBassedScore::describe(ClassBuilder<_ArrowBassedScore>& c) {
    c.field("noOfArrows", &_ArrowBassedScore::noOfArrows)
        .classField(&_ArrowBassedScore::noOfHittedArrows)
        .classField(&_ArrowBassedScore::noOfTargetHittedByArrow)
        .classField(&_ArrowBassedScore::isOnceCompleted)
        .classField(&_ArrowBassedScore::isOnceFailed)
        .classField(&_ArrowBassedScore::_noOfTarget)
        .classField(&_ArrowBassedScore::_noOfArrows)
        .classField(&_ArrowBassedScore::current_);
}

TOVAL_SCRIPT(_ArrowBassedScore);

void _ArrowBassedScore::firstFrame() {
    current_ = Ref<_ArrowBassedScore>(this);
    noOfHittedArrows = 0;
    noOfTargetHittedByArrow = 0;
    noOfTarget = _noOfTarget = int(engine().findAllWithTag("Target").size());
    _noOfArrows = noOfArrows + prefs().getInt(keys::kPurchasedArrow);
    isOnceCompleted = false;
    isOnceFailed = false;
}

Standing _ArrowBassedScore::standing() const {
    return {.arrowsAllowed = _noOfArrows,
            .arrowsShot = noOfHittedArrows,
            .targets = _noOfTarget,
            .targetsHit = noOfTargetHittedByArrow};
}

bool _ArrowBassedScore::targetHit(std::string_view) {
    noOfTargetHittedByArrow += 1;
    calculateArrowBassedScore();
    return true;
}

void _ArrowBassedScore::calculateArrowBassedScore() {
    _ArrowBassedScore* judge = current_.get();
    if (!judge) return;
    Engine& engine = judge->engine();
    evaluateArrowJudge(*judge,
                       {noOfHittedArrows, _noOfArrows, noOfHittedArrows, "******LEVEL COMPLETED*********",
                        unlockLetterOfMode(engine), isOnceCompleted, isOnceFailed},
                       [] { return noOfTargetHittedByArrow >= _noOfTarget; });
}

}  // namespace toval
