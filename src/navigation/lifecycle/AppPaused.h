#pragma once
// Sends the game back to the main page when a GUI pass runs while the app is without focus or paused.

#include "platform/object/script.h"

namespace toval {

class AppPaused : public Script {
public:
    bool isPaused = false;  // without focus, or paused

    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onGUI() override;
};

}  // namespace toval
