#pragma once
// Game time as the scripts read it. Game time is the sum of frame time × time scale; at time scale 0
// nothing that waits advances and no physics step runs.

namespace toval {

class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    // Seconds of game time at the start of this frame.
    float time() const { return time_; }
    // This frame's length in game seconds (scaled).
    float deltaTime() const { return deltaTime_; }
    // This frame's length in real seconds.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Real seconds since the run started (frames × frame time in headless runs).
    double runTime() const { return runTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // The physics step length in game seconds.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    // Frames completed before this one.
    long frameCount() const { return frameCount_; }

    // Frame loop only: start a frame of `realSeconds`.
    void beginFrame(float realSeconds);
    void endFrame() { ++frameCount_; }

private:
    float time_ = 0.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double runTime_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    long frameCount_ = 0;
};

}  // namespace toval
