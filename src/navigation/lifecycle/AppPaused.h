#pragma once
// Sends the game back to the main page when a GUI pass runs while the app is without focus or paused.

#include "platform/object/script.h"

namespace toval {

class AppPaused : public Script {
public:
    bool isPaused = false;  // without focus, or paused

    void focusChanged(bool focused) override;
    void pauseChanged(bool paused) override;
    void guiPass() override;
};

}  // namespace toval
