#pragma once
// Game time as the scripts read it. Game time is the sum of frame time × time scale; at time scale 0
// nothing that waits advances and no physics step runs.

namespace toval {

class Time {
public:
    static constexpr float kDefaultPhysicsStepTime = 0.02f;
    // The fastest game time runs; scene data that sets a time scale is held to 0..this.
    static constexpr float kMostTimeScale = 100.0f;

    // Seconds of game time at the start of this frame. A double: a float stops advancing by a frame's
    // length after about six days.
    double time() const { return time_; }
    // This frame's length in game seconds (scaled).
    float frameTime() const { return frameTime_; }
    // This frame's length in real seconds.
    float realFrameTime() const { return realFrameTime_; }
    // Real seconds since the run started (frames × frame time in headless runs).
    double runTime() const { return runTime_; }
    float timeScale() const { return timeScale_; }
    // Held to 0..kMostTimeScale; not a number stops time.
    void setTimeScale(float scale);
    // The physics step length in game seconds.
    float physicsStepTime() const { return physicsStepTime_; }
    void setPhysicsStepTime(float seconds);
    // Frames completed before this one.
    long frameCount() const { return frameCount_; }

    // Frame loop only: start a frame of `realSeconds`.
    void beginFrame(double realSeconds);
    // Moves game time on without running frames, as after a long session.
    void skipAhead(double seconds) { time_ += seconds; }
    void endFrame() { ++frameCount_; }

private:
    double time_ = 0.0;
    float frameTime_ = 0.0f;
    float realFrameTime_ = 0.0f;
    double runTime_ = 0.0;
    float timeScale_ = 1.0f;
    float physicsStepTime_ = kDefaultPhysicsStepTime;
    long frameCount_ = 0;
};

}  // namespace toval
