#include "scoring/_ScoreManager.h"

#include "platform/object/class_registry.h"
#include "shot/shooot.h"

namespace toval {

TOVAL_SCRIPT(_ScoreManager);

bool& _ScoreManager::completedFlag() { return shooot::isLevelCompleted; }

bool& _ScoreManager::failedFlag() { return shooot::isLevelfailed; }

}  // namespace toval
