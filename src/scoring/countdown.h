#pragma once
// The minutes-and-seconds countdown of the timed levels and the free-standing timer: hundredths run down
// in game time, and a second (or a minute) is taken whenever they are used up.

namespace toval {

// What scene data may set a countdown to; beyond, the read-outs could no longer show it as whole numbers.
inline constexpr float kMostCountdownMinutes = 10000.0f;
inline constexpr float kMostCountdownSeconds = 59.0f;

// One frame of the countdown; true once minutes and seconds have both reached zero.
bool countDownStep(float& minutes, float& seconds, float& miliseconds, float frameSeconds);

}  // namespace toval
