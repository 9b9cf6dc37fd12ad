#pragma once
// Judge of the timed levels: hit every "Target"-tagged object before the countdown runs out. A win pays no
// coins; in Rescue and Arcade it unlocks the next level.

#include "scoring/timed_judge.h"

namespace toval {

class _ScoreManager : public TimedJudge<_ScoreManager> {
public:
    static constexpr const char* kClassName = "_ScoreManager";

    static Verdict verdict(Engine& engine);
    static bool paused();
};

}  // namespace toval
