#pragma once
// The objective box of the computer-archer levels: the targets to hit and the player's arrows, or the
// targets and the time allowed.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class ToDoBoxScriptAI : public Script {
public:
    Ref<Label> avlblTarget;
    Ref<Label> avlblAroows;
    Ref<Label> avlblTime;
    ObjectRef scoreMgr;

    static void describe(ClassBuilder<ToDoBoxScriptAI>& c);
    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
