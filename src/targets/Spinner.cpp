/*
 * Adds a small turn each frame: at 30 rpm a 0.02 s frame gives 30 × 6 × 0.02 = 3.6 degrees.
 */
#include "targets/Spinner.h"

#include "platform/time/time.h"

namespace toval {

void Spinner::everyFrame() {
    sceneObject().rotate({0, 0, 1}, rotationsPerMinute * kDegreesPerSecondPerRpm * time().frameTime(), Frame::Local);
}

}  // namespace toval
