#pragma once
// The control strip of the computer-archer levels: retry, home (the level page), next and previous by the
// level's number (next after the last level is the level page). Its child number 1 belongs to the timed
// levels, child number 2 to the arrow-limited ones.

#include "platform/object/script.h"

namespace toval {

class LevelReloadScriptAI : public Script {
public:
    static constexpr size_t kTimedChild = 1;
    static constexpr size_t kArrowsChild = 2;

    ObjectRef scrManager;

    static void describe(ClassBuilder<LevelReloadScriptAI>& c);
    void firstFrame() override;

    void isReloadClick();
    void onHomeClick();
    void onNextClick();
    void onPrevClick();
};

}  // namespace toval
