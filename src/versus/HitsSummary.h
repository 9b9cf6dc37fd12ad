#pragma once
// The line of the computer-archer levels' result dialog that says how many targets each archer hit, written
// once the level is decided.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class HitsSummary : public Script {
public:
    Ref<Label> line;

    static void describe(ClassBuilder<HitsSummary>& c);
    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
