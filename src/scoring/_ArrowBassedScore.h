#pragma once
// Judge: hit every "Target"-tagged object within a number of arrows, bought arrows included; a win pays the
// coin award and, in Rescue and Arcade mode, unlocks the next level.

#include "scoring/targets_judge.h"

namespace toval {

class _ArrowBassedScore : public TargetsJudge<_ArrowBassedScore> {
public:
    static constexpr const char* kClassName = "_ArrowBassedScore";

    static int boughtArrows(const PrefStore& prefs);
    static Verdict verdict(Engine& engine) { return Verdict::ofModes(unlockLetterOfMode(engine)); }
};

}  // namespace toval
