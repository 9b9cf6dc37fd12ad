#pragma once
// The first-run gift: a new player starts with 500 coins, once per installation.

#include "platform/object/script.h"

namespace toval {

class OneTimeCoinGetter : public Script {
public:
    static constexpr int kStartingCoins = 500;

    void firstFrame() override;
};

}  // namespace toval
