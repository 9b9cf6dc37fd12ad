#pragma once
// Shows the player's coin balance (the stored "CoinsPref") on its label, kept up to date as coins are won
// or spent.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class CoinBalanceScript : public Script {
public:
    void firstFrame() override;
    void everyFrame() override;

private:
    Ref<Label> label_;
};

}  // namespace toval
