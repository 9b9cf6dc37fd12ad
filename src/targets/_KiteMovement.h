#pragma once
// A kite: it moves its parent along the parent's path and handles its own hit. An arrow not yet spent
// brings it down at once, leaving a falling-kite effect that turns over as it goes.

#include "targets/PathFollower.h"

namespace toval {

class _KiteMovement : public PathFollower {
public:
    ObjectRef smokePart;

    static void describe(ClassBuilder<_KiteMovement>& c) {
        describeFollower(c);
        c.field("smokePart", &_KiteMovement::smokePart);
    }
    void everyFrame() override;
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
