/*
 * Reads the verdict from shoootAI's two static result flags at each call, the win first.
 */
#include "versus/ArrowBassedScoreAI.h"

#include "platform/object/class_registry.h"
#include "versus/shoootAI.h"

namespace toval {

TOVAL_SCRIPT(ArrowBassedScoreAI);

Verdict ArrowBassedScoreAI::verdict(Engine&) {
    return {shoootAI::isAILevelCompleted, shoootAI::isAILevelfailed, false, std::nullopt};
}

}  // namespace toval
