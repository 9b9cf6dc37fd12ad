#pragma once
// The arrow of both archers in the computer-archer levels: the flight and impact run every physics step,
// it answers only its first contact while the player's controller is in play, tells the judges of these
// levels of every hit and miss, and re-arms the computer archer whenever its flight ends.

#include "shot/arrow_flight.h"

namespace toval {

class arrowScriptAI : public ArrowFlight {
public:
    arrowScriptAI();

    static void describe(ClassBuilder<arrowScriptAI>& c);

    void physicsStep() override {
        ArrowFlight::physicsStep();
        flightStep();
    }

protected:
    void launched() override;
    bool answersContact() const override;
    void struckTarget(const SceneObject& target) override;
    void missed() override;
    void flightEnded() override;
};

}  // namespace toval
