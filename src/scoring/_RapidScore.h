#pragma once
// Judge: reach a ring score within a number of arrows.

#include "scoring/level_judge.h"

namespace toval {

class _RapidScore : public LevelJudge {
public:
    static constexpr const char* kClassName = "_RapidScore";

    int noOfArrows = 0;
    int targetScore = 0;
    inline static int hittedArrowsNum = 0;
    inline static int noOfTargetHit = 0;
    inline static bool isOnceCompleted = false;
    inline static bool isOnceFailed = false;
    // Copied from targetScore in start(), so a later change to the instance field doesn't reach
    // the judge's win test.
    inline static int _targetScore = 0;
    inline static int _noOfArrows = 0;

    static void describe(ClassBuilder<_RapidScore>& c);
    void firstFrame() override;

    static void calRapidScore();

    Objective objective() const override { return Objective::ringScore; }
    Standing standing() const override;
    void shotFired() override { noOfTargetHit += 1; }  // counts arrows shot, whatever its name says
    void arrowMissed() override { calRapidScore(); }
    void ringScored() override { calRapidScore(); }

private:
    inline static Ref<_RapidScore> current_;
};

}  // namespace toval
