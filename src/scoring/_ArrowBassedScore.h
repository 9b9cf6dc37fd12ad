#pragma once
// Judge: hit every "Target"-tagged object within a number of arrows.

#include "platform/object/script.h"

namespace toval {

class _ArrowBassedScore : public Script {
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

private:
    inline static Ref<_ArrowBassedScore> current_;
};

}  // namespace toval
