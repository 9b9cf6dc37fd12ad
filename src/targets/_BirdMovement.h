#pragma once
// A bird on its own path: it turns to face where it has flown over the last few frames (frames of the tuned
// rate, so the same game time at any frame rate). Fruits riding a path use it too (tagged "MovingFruit",
// they keep their own rotation), and so does the follower under the fox character, whose "RightTrigger" it
// sets whenever the path starts again.

#include "targets/PathFollower.h"

namespace toval {

class _BirdMovement : public PathFollower {
public:
    static void describe(ClassBuilder<_BirdMovement>& c) { describeFollower(c); }
    void firstFrame() override;
    void everyFrame() override;

private:
    void cueFox() const;
};

}  // namespace toval
