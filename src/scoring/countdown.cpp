/*
 * Borrows from the next larger unit before taking off the frame's time.
 */
#include "scoring/countdown.h"

namespace toval {

bool countDownStep(float& minutes, float& seconds, float& miliseconds, float frameSeconds) {
    if (miliseconds <= 0.0f) {
        if (seconds <= 0.0f) {
            minutes -= 1.0f;
            seconds = 59.0f;
        } else {
            seconds -= 1.0f;
        }
        miliseconds = 100.0f;
    }
    miliseconds -= frameSeconds * 100.0f;
    // Hundredths aren't looked at: 0:01 with none left becomes 0:00 and ends in that same call.
    return minutes <= 0.0f && seconds <= 0.0f;
}

}  // namespace toval
