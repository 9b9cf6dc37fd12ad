/*
 * Both callbacks write the same flag, so the latest event decides whether the next GUI pass loads
 * the main page.
 */
#include "navigation/lifecycle/AppPaused.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"

namespace toval {

void AppPaused::focusChanged(bool focused) {
    isPaused = !focused;
}

void AppPaused::pauseChanged(bool paused) {
    isPaused = paused;
}

void AppPaused::guiPass() {
    if (isPaused) loadScene(scenes::kMainPage);
}

TOVAL_SCRIPT(AppPaused);

}  // namespace toval
