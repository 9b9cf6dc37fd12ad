#pragma once
// A piece of a whole fruit: once its fruit has been hit, it is thrown off (up, and sideways towards -z or
// not at all), falls under gravity and collides solidly from then on. Each piece is thrown once.

#include "platform/object/script.h"

namespace toval {

class _FruitPartScript : public Script {
public:
    bool isReadyForBlast = false;

    static void describe(ClassBuilder<_FruitPartScript>& c);
    void firstFrame() override { isReadyForBlast = true; }
    void everyFrame() override;
};

}  // namespace toval
