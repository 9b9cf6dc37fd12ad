#pragma once
// Judge: hit every "Target"-tagged object within a number of arrows.

#include "scoring/level_judge.h"

namespace toval {

class _ArrowBassedScore : public LevelJudge {
public:
    static constexpr const char* kClassName = "_ArrowBassedScore";

    int noOfArrows = 0;
    inline static int noOfHittedArrows = 0;
    inline static int noOfTargetHittedByArrow = 0;
    inline static bool isOnceCompleted = false;
    inline static bool isOnceFailed = false;
    int noOfTarget = 0;
    inline static int _noOfTarget = 0;
    inline static int _noOfArrows = 0;

    static void describe(ClassBuilder<_ArrowBassedScore>& c);
    void firstFrame() override;

    static void calculateArrowBassedScore();

    Objective objective() const override { return Objective::targets; }
    Standing standing() const override;
    void shotFired() override { noOfHittedArrows += 1; }
    void arrowMissed() override { calculateArrowBassedScore(); }
    bool targetHit(std::string_view targetName) override;

private:
    inline static Ref<_ArrowBassedScore> current_;
};

}  // namespace toval
