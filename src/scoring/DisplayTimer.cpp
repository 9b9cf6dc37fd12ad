#include "scoring/DisplayTimer.h"

#include "platform/text/number_format.h"
#include "platform/time/time.h"

namespace toval {

void DisplayTimer::describe(ClassBuilder<DisplayTimer>& c) {
    c.field("timer", &DisplayTimer::timer)
        .field("minutes", &DisplayTimer::minutes)
        .field("seconds", &DisplayTimer::seconds)
        .op("timeCalculator", &DisplayTimer::timeCalculator);
}

void DisplayTimer::start() { isTimerStop = false; }

void DisplayTimer::update() {
    if (!isTimerStop) timeCalculator();
}

void DisplayTimer::timeCalculator() {
    if (miliseconds <= 0.0f) {
        if (seconds <= 0.0f) {
            minutes -= 1.0f;
            seconds = 59.0f;
        } else {
            seconds -= 1.0f;
        }
        miliseconds = 100.0f;
    }
    miliseconds -= time().deltaTime() * 100.0f;
    log(std::to_string(int(minutes)) + ":" + std::to_string(int(seconds)) + ":" + std::to_string(int(miliseconds)));
    if (timer) timer->text = plainNumber(minutes) + ":" + plainNumber(seconds);
    if (minutes <= 0.0f && seconds <= 0.0f) isTimerStop = true;
}

}  // namespace toval
