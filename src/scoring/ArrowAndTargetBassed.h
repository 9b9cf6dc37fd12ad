#pragma once
// Judge of the mixed levels: hit every "Fruit"-tagged object and reach a ring score within a number of
// arrows.

#include "scoring/level_judge.h"

namespace toval {

class ArrowAndTargetBassed : public LevelJudge {
public:
    static constexpr const char* kClassName = "ArrowAndTargetBassed";

    int _noOfArrows = 0;
    inline static int _noOfHittedArrows = 0;
    inline static int _noOfTargetHittedByArrow = 0;
    inline static bool isOnceCompleted = false;
    inline static bool isOnceFailed = false;
    int _noOfTarget = 0;
    int _targetScore = 0;
    inline static int __targetScore = 0;  // NOLINT(bugprone-reserved-identifier): the game's own name
    inline static int __noOfTarget = 0;   // NOLINT(bugprone-reserved-identifier)
    inline static int __noOfArrows = 0;   // NOLINT(bugprone-reserved-identifier)

    static void describe(ClassBuilder<ArrowAndTargetBassed>& c);
    void firstFrame() override;

    static void calculateArrowBassedScore();

    Objective objective() const override { return Objective::fruitsAndScore; }
    Standing standing() const override;
    void shotFired() override { _noOfHittedArrows += 1; }
    void arrowMissed() override { calculateArrowBassedScore(); }
    // A hit on the ring target is the ring's to score, never a fruit hit.
    bool targetHit(std::string_view targetName) override;
    void ringScored() override { calculateArrowBassedScore(); }

private:
    inline static Ref<ArrowAndTargetBassed> current_;
};

}  // namespace toval
