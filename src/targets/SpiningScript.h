#pragma once
// A prop that turns once every 2 s unless the scene gives it another speed.

#include "targets/Spinner.h"

namespace toval {

class SpiningScript : public Spinner {
public:
    static constexpr float kDefaultRpm = 30.0f;

    SpiningScript() : Spinner(kDefaultRpm) {}
    static void describe(ClassBuilder<SpiningScript>& c) { describeSpinner(c); }
};

}  // namespace toval
