#pragma once
// A bow's buy button: a press owns the bow for its price and reveals its select button. An owned bow never
// shows its buy button again.

#include "platform/object/script.h"

namespace toval {

class bowBuyScript : public Script {
public:
    ObjectRef selectObj;

    static void describe(ClassBuilder<bowBuyScript>& c);
    void everyFrame() override;
};

}  // namespace toval
