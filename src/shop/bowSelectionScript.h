#pragma once
// The selected markers of the three bows: only the selected bow's shows.

#include "platform/object/script.h"

namespace toval {

class bowSelectionScript : public Script {
public:
    ObjectRef Bow1Selected;
    ObjectRef Bow2Selected;
    ObjectRef Bow3Selected;

    static void describe(ClassBuilder<bowSelectionScript>& c);
    void everyFrame() override;
};

}  // namespace toval
