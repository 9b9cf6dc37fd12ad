/*
 * Takes the timed judge's verdict from shoootAI's two static result flags, completed before
 * failed.
 */
#include "versus/ScoreManagerAI.h"

#include "platform/object/class_registry.h"
#include "versus/shoootAI.h"

namespace toval {

TOVAL_SCRIPT(ScoreManagerAI);

Verdict ScoreManagerAI::verdict(Engine&) {
    return {shoootAI::isAILevelCompleted, shoootAI::isAILevelfailed, false, std::nullopt};
}

}  // namespace toval
