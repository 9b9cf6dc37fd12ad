#pragma once
// What WheelRotation and SpiningScript share: a constant turn about the object's own z axis,
// `rotationsPerMinute` × 6 degrees per second of game time, so it stops when time does.

#include "platform/object/script.h"

namespace toval {

class Spinner : public Script {
public:
    static constexpr float kDegreesPerSecondPerRpm = 6.0f;

    float rotationsPerMinute = 0.0f;

    template <typename T>
    static void describeSpinner(ClassBuilder<T>& c) {
        c.field("rotationsPerMinute", &Spinner::rotationsPerMinute);
    }
    void everyFrame() override;

protected:
    explicit Spinner(float defaultRpm) : rotationsPerMinute(defaultRpm) {}
};

}  // namespace toval
