#pragma once
// The cut-scene figure: as soon as its shooting animation begins, the chosen level is loaded.

#include "platform/object/script.h"

namespace toval {

class _GirlAnimCtrlrScript : public Script {
public:
    static void describe(ClassBuilder<_GirlAnimCtrlrScript>& c);
    void everyFrame() override;
    void onAnimComp();
};

}  // namespace toval
