/*
 * Moves a playing tween along: time pays off the delay first, and the rest, counted in passes of
 * the curve's duration, changes the progress by the rule of the curve's style. play and
 * resetToBeginning only set the state that advance reads.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace toval {

namespace {

// Keeps a zero-length pass finite: it ends on the next advance.
constexpr float kShortestPass = 1e-4f;

}  // namespace

template <typename T>
void Tween<T>::play(int direction) {
    // Progress and remaining delay are kept, so a tween turned round part-way goes back from where
    // it is.
    direction_ = direction;
    playing_ = true;
}

template <typename T>
void Tween<T>::resetToBeginning() {
    progress_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = curve_.delay;
}

template <typename T>
bool Tween<T>::advance(float dt) {
    if (!playing_) return false;
    float left = std::max(dt, 0.0f);
    if (delayLeft_ > 0) {
        float waited = std::min(left, delayLeft_);
        delayLeft_ -= waited;
        left -= waited;
        if (delayLeft_ > 0) return false;
    }
    float passes = left / std::max(curve_.duration, kShortestPass);

    switch (curve_.style) {
        case TweenStyle::Once: {
            progress_ += static_cast<float>(direction_) * passes;
            bool ended = direction_ > 0 ? progress_ >= 1 : progress_ <= 0;
            if (!ended) return false;
            progress_ = direction_ > 0 ? 1.0f : 0.0f;
            playing_ = false;
            return true;
        }
        case TweenStyle::Loop:
            progress_ += static_cast<float>(direction_) * passes;
            // Exactly 1 is left alone; 1.25 wraps to 0.25 and, going backward, -0.25 wraps to
            // 0.75.
            if (progress_ > 1 || progress_ < 0) progress_ -= std::floor(progress_);
            return false;
        case TweenStyle::PingPong: {
            // Unfold there-and-back into 0..2 so one modulo handles any number of turns.
            float unfolded = direction_ > 0 ? progress_ : 2 - progress_;
            // Progress 0.25 going backward unfolds to 1.75; half a pass more makes 2.25, which
            // wraps to 0.25 going forward.
            unfolded = std::fmod(unfolded + passes, 2.0f);
            direction_ = unfolded <= 1 ? 1 : -1;
            progress_ = unfolded <= 1 ? unfolded : 2 - unfolded;
            return false;
        }
    }
    return false;
}

template class Tween<float>;
template class Tween<glm::vec3>;

}  // namespace toval
