#pragma once
// Judge of the timed levels: hit every "Target"-tagged object before the countdown runs out. No coins, no
// unlock key.

#include "scoring/timed_judge.h"

namespace toval {

class _ScoreManager : public TimedJudge<_ScoreManager> {
public:
    static constexpr const char* kClassName = "_ScoreManager";

    static bool& completedFlag();
    static bool& failedFlag();
};

}  // namespace toval
