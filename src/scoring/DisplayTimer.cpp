/*
 * Counts minutes and seconds down frame by frame, writes them to a 3D text and stops itself at
 * zero. everyFrame calls timeCalculator only while isTimerStop is clear, which firstFrame sees to.
 */
#include "scoring/DisplayTimer.h"

#include "platform/object/class_registry.h"
#include "platform/text/number_format.h"
#include "platform/time/time.h"
#include "scoring/countdown.h"

namespace toval {

void DisplayTimer::describe(ClassBuilder<DisplayTimer>& c) {
    c.field("timer", &DisplayTimer::timer)
        .field("minutes", &DisplayTimer::minutes, 0.0f, kMostCountdownMinutes)
        .field("seconds", &DisplayTimer::seconds, 0.0f, kMostCountdownSeconds)
        .op("timeCalculator", &DisplayTimer::timeCalculator);
}

TOVAL_SCRIPT(DisplayTimer);

void DisplayTimer::firstFrame() {
    isTimerStop = false;
}

void DisplayTimer::everyFrame() {
    if (!isTimerStop) timeCalculator();
}

void DisplayTimer::timeCalculator() {
    const bool over = countDownStep(minutes, seconds, miliseconds, time().frameTime());
    log(std::to_string(int(minutes)) + ":" + std::to_string(int(seconds)) + ":" + std::to_string(int(miliseconds)));
    if (timer) timer->text = plainNumber(minutes) + ":" + plainNumber(seconds);
    // Set after the text is written, so the last value is still shown before the steps end.
    if (over) isTimerStop = true;
}

}  // namespace toval
