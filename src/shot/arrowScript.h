#pragma once
// The player's arrow: the flight and impact run every frame, and it tells the level's judge and the lap
// sequence of every hit and miss.

#include "shot/arrow_flight.h"

namespace toval {

class arrowScript : public ArrowFlight {
public:
    arrowScript();

    static void describe(ClassBuilder<arrowScript>& c);

    void everyFrame() override { flightStep(); }

protected:
    void struckTarget(const SceneObject& target) override;
    void missed() override;
};

}  // namespace toval
