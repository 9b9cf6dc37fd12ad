#pragma once
// Judge of the computer-archer levels: every "Target" contact of either archer's arrows counts, only the
// player's shots use up the allowance. A win pays nothing, unlocks nothing and bought arrows stay out of it.

#include "scoring/targets_judge.h"

namespace toval {

class ArrowBassedScoreAI : public TargetsJudge<ArrowBassedScoreAI> {
public:
    static int boughtArrows(const PrefStore&) { return 0; }
    static Verdict verdict(Engine& engine);
};

}  // namespace toval
