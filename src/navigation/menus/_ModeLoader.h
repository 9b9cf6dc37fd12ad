#pragma once
// The menu pages' navigation: play, mode and level choice, shop, reset, exit, and the back key, which steps
// back one page on every frame it is held.

#include "platform/object/script.h"

namespace toval {

class _ModeLoader : public Script {
public:
    static void describe(ClassBuilder<_ModeLoader>& c);
    void everyFrame() override;

    void onPlayClick();
    void onTragetModeClick();
    void onRescueModeClick();
    void onArcadeModeClick();
    void onLevelSelect();
    void onShopClick();
    void onExitClick();
    void onResetClick1();
    void onResetClick();
    void onBackButtonClick();
};

}  // namespace toval
