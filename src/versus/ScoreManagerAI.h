#pragma once
// Judge of the timed computer-archer levels: every target hit by either archer before the countdown runs
// out wins.

#include "scoring/timed_judge.h"

namespace toval {

class ScoreManagerAI : public TimedJudge<ScoreManagerAI> {
public:
    static bool& completedFlag();
    static bool& failedFlag();
};

}  // namespace toval
