#pragma once

#include <glm/vec3.hpp>

#include "platform/tween/tween_curve.h"

namespace toval {

// Plays a TweenCurve forward (towards `to`) or backward (towards `from`) from wherever it is.
// Created resting at `from`, not playing, with the delay still to wait.
template <typename T>
class Tween {
public:
    explicit Tween(const TweenCurve<T>& curve) : curve_(curve), delayLeft_(curve.delay) {}

    void playForward() { play(1); }
    void playBackward() { play(-1); }

    // Keeps the value where it is.
    void stop() { playing_ = false; }

    // Back to the start of the current direction (`from` forward, `to` backward) with the delay to wait
    // again; playing or not stays as it was.
    void resetToBeginning();

    // `dt`: seconds (negative counts as 0); the delay is waited first and what is left of `dt` moves on.
    // True when a Once play reached its end during this call, once per play however far `dt` overshoots;
    // a play started at its end finishes on the next call. Loop and PingPong play until stopped.
    bool advance(float dt);

    T value() const { return curve_.sample(progress_); }
    float progress() const { return progress_; }  // 0 at `from`, 1 at `to`, before easing
    bool isPlaying() const { return playing_; }
    bool isForward() const { return direction_ > 0; }
    const TweenCurve<T>& curve() const { return curve_; }

private:
    void play(int direction);

    TweenCurve<T> curve_;
    float progress_ = 0;
    float delayLeft_ = 0;  // seconds
    int direction_ = 1;    // +1 towards `to`, -1 towards `from`
    bool playing_ = false;
};

extern template class Tween<float>;
extern template class Tween<glm::vec3>;

}  // namespace toval
