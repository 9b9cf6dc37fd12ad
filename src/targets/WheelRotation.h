#pragma once
// A wheel that stands still unless the scene gives it a speed.

#include "targets/Spinner.h"

namespace toval {

class WheelRotation : public Spinner {
public:
    WheelRotation() : Spinner(0.0f) {}
    static void describe(ClassBuilder<WheelRotation>& c) { describeSpinner(c); }
};

}  // namespace toval
