#pragma once
// Judge of the timed computer-archer levels: every target hit by either archer before the countdown runs
// out wins. A win pays nothing and unlocks nothing.

#include "scoring/timed_judge.h"

namespace toval {

class ScoreManagerAI : public TimedJudge<ScoreManagerAI> {
public:
    static Verdict verdict(Engine& engine);
    // These levels have no pause; while the player is away the whole level waits (shoootAI).
    static bool paused() { return false; }
};

}  // namespace toval
