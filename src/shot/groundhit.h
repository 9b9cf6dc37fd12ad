#pragma once
// A development aid on the ground: writes where every contact touched it.

#include "platform/object/script.h"

namespace toval {

class groundhit : public Script {
public:
    ObjectRef ar;

    static void describe(ClassBuilder<groundhit>& c);
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
