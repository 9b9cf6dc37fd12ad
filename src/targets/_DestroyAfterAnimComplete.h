#pragma once
// An effect with an animation: an event at the end of its clip calls onAnimCompleted, which removes the
// effect and the object it sits under.

#include "platform/object/script.h"

namespace toval {

class _DestroyAfterAnimComplete : public Script {
public:
    static void describe(ClassBuilder<_DestroyAfterAnimComplete>& c) {
        c.op("onAnimCompleted", &_DestroyAfterAnimComplete::onAnimCompleted);
    }
    void onAnimCompleted();
};

}  // namespace toval
