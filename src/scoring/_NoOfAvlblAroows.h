#pragma once
// Shows the arrows left and keeps the coin award at kCoinsPerArrow coins for each.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class _NoOfAvlblAroows : public Script {
public:
    Ref<Label> noOfArrowsLbl;
    ObjectRef scoreMgr;
    int noOfAvlblArrowsInt = 0;

    void firstFrame() override;
    void everyFrame() override;

protected:
    // The coin award of the three modes' levels: kCoinsPerArrow coins for each arrow left.
    virtual void keepCoinAward(int arrowsLeft);

private:
    void show(int arrowsLeft);
};

}  // namespace toval
