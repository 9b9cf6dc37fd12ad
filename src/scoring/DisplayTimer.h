#pragma once
// A free-standing countdown on a 3D text; it informs nobody when it ends.

#include "platform/object/script.h"
#include "platform/visual/visuals.h"

namespace toval {

class DisplayTimer : public Script {
public:
    Ref<Text3D> timer;
    float minutes = 5.0f;
    float seconds = 0.0f;
    float miliseconds = 0.0f;
    bool isTimerStop = false;

    static void describe(ClassBuilder<DisplayTimer>& c);
    void firstFrame() override;
    void everyFrame() override;

    void timeCalculator();
};

}  // namespace toval
