#pragma once
// The objective box: the level's allowances and totals, its score and an instruction line.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class _ToDoBoxScript : public Script {
public:
    static constexpr float kArrowsLineDrop = 25.0f;
    static constexpr float kInstructionLineDrop = 20.0f;  // clear of "tap to start" below it

    Ref<Label> avlblTarget;
    Ref<Label> avlblAroows;
    Ref<Label> avlblTime;
    Ref<Label> instLbl;
    Ref<Label> scorelbl;
    ObjectRef scoreMgr;

    static void describe(ClassBuilder<_ToDoBoxScript>& c);
    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
