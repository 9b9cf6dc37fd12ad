#pragma once
// Shows what is left of the level's objective: targets or fruits left, or the score to reach.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class _NoOfTarget : public Script {
public:
    Ref<Label> targetLbl;
    ObjectRef scoreMgr;

    void firstFrame() override;
    void everyFrame() override;

private:
    void show(int value);
};

}  // namespace toval
