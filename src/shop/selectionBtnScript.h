#pragma once
// A bow's select button: a press selects the bow for every level. It shows only for an owned bow; the green
// bow's is always there.

#include "platform/object/script.h"

namespace toval {

class selectionBtnScript : public Script {
public:
    ObjectRef selectedBtn;

    static void describe(ClassBuilder<selectionBtnScript>& c);
    void everyFrame() override;
};

}  // namespace toval
