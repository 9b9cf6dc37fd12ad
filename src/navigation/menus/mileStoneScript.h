#pragma once
// The distance sign in a level: 20 to 100 metres, repeating every five levels.

#include "platform/object/script.h"

namespace toval {

class mileStoneScript : public Script {
public:
    static constexpr int kMetresPerLevel = 20;
    static constexpr int kLevelsPerRound = 5;

    int meterValue = 0;

    void firstFrame() override;
};

}  // namespace toval
