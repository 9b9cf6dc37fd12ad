/*
 * Both callbacks write the same flag, so the latest event wins, and onGUI acts on it.
 */
#include "navigation/lifecycle/AppPaused.h"

#include "navigation/keys/keys.h"

namespace toval {

void AppPaused::onApplicationFocus(bool focused) {
    isPaused = !focused;
}

void AppPaused::onApplicationPause(bool paused) {
    isPaused = paused;
}

void AppPaused::onGUI() {
    if (isPaused) loadScene(scenes::kMainPage);
}

}  // namespace toval
