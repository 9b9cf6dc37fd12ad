#include "scoring/_ScoreManager.h"

#include "platform/object/class_registry.h"
#include "shot/shooot.h"

namespace toval {

TOVAL_SCRIPT(_ScoreManager);

// A won race against the clock opens the next level of its mode as the other judges do; without the key the
// level page would keep it locked for good. Its stars go on the level's button like any other win's.
Verdict _ScoreManager::verdict(Engine& engine) {
    return {shooot::isLevelCompleted, shooot::isLevelfailed, false, unlockLetterOfMode(engine), true};
}

bool _ScoreManager::paused() {
    return shooot::isPaused;
}

}  // namespace toval
