#pragma once
// The judge of "hit every "Target"-tagged object within a number of arrows". The levels of the three modes
// and the computer-archer levels each have their own (`_ArrowBassedScore`, `ArrowBassedScoreAI`), with
// class-wide counters of their own; `Self` says whether bought arrows join the allowance and where the
// verdict goes:
//   static int boughtArrows(const PrefStore& prefs);
//   static Verdict verdict(Engine& engine);

#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "scoring/judge_rules.h"
#include "scoring/level_judge.h"

namespace toval {

template <class Self>
class TargetsJudge : public LevelJudge {
public:
    int noOfArrows = 0;
    inline static int noOfHittedArrows = 0;
    inline static int noOfTargetHittedByArrow = 0;
    inline static bool isOnceCompleted = false;
    inline static bool isOnceFailed = false;
    int noOfTarget = 0;
    inline static int _noOfTarget = 0;
    inline static int _noOfArrows = 0;

    static void describe(ClassBuilder<Self>& c) {
        c.field("noOfArrows", &TargetsJudge::noOfArrows, 0, kMostArrows)
            .classField(&noOfHittedArrows)
            .classField(&noOfTargetHittedByArrow)
            .classField(&isOnceCompleted)
            .classField(&isOnceFailed)
            .classField(&_noOfTarget)
            .classField(&_noOfArrows)
            .classField(&current_);
    }

    void firstFrame() override {
        current_ = Ref<Self>(static_cast<Self*>(this));
        noOfHittedArrows = 0;
        noOfTargetHittedByArrow = 0;
        noOfTarget = _noOfTarget = int(engine().findAllWithTag("Target").size());
        _noOfArrows = arrowAllowance(noOfArrows, Self::boughtArrows(prefs()));
        isOnceCompleted = false;
        isOnceFailed = false;
    }

    static void calculateArrowBassedScore() {
        Self* judge = current_.get();
        if (!judge) return;
        Engine& engine = judge->engine();
        evaluateArrowJudge(engine,
                           {noOfHittedArrows, _noOfArrows, noOfHittedArrows, "******LEVEL COMPLETED*********",
                            isOnceCompleted, isOnceFailed, Self::verdict(engine)},
                           [] { return noOfTargetHittedByArrow >= _noOfTarget; });
    }

    Objective objective() const override { return Objective::targets; }
    Standing standing() const override {
        return {.arrowsAllowed = _noOfArrows,
                .arrowsShot = noOfHittedArrows,
                .targets = _noOfTarget,
                .targetsHit = noOfTargetHittedByArrow};
    }
    void shotFired() override { noOfHittedArrows += 1; }
    void arrowMissed() override { calculateArrowBassedScore(); }
    bool targetHit(std::string_view) override {
        noOfTargetHittedByArrow += 1;
        calculateArrowBassedScore();
        return true;
    }

private:
    inline static Ref<Self> current_;
};

}  // namespace toval
