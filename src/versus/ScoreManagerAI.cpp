#include "versus/ScoreManagerAI.h"

#include "platform/object/class_registry.h"
#include "versus/shoootAI.h"

namespace toval {

TOVAL_SCRIPT(ScoreManagerAI);

bool& ScoreManagerAI::completedFlag() { return shoootAI::isAILevelCompleted; }

bool& ScoreManagerAI::failedFlag() { return shoootAI::isAILevelfailed; }

}  // namespace toval
