/*
 * Clears the line and ArcherHits' static tallies on the first frame, then rewrites the text every
 * frame once shoootAI holds a result, so a hit counted after the decision still shows.
 */
#include "versus/HitsSummary.h"

#include <fmt/format.h>

#include "platform/object/class_registry.h"
#include "versus/ArcherHits.h"
#include "versus/shoootAI.h"

namespace toval {

void HitsSummary::describe(ClassBuilder<HitsSummary>& c) {
    c.field("line", &HitsSummary::line);
}

TOVAL_SCRIPT(HitsSummary);

void HitsSummary::firstFrame() {
    ArcherHits::resetTallies();
    if (line) line->text.clear();
}

void HitsSummary::everyFrame() {
    if (!line || !(shoootAI::isAILevelCompleted || shoootAI::isAILevelfailed)) return;
    line->text = fmt::format("Your hits: {}    Computer's hits: {}", ArcherHits::playerHits, ArcherHits::computerHits);
}

}  // namespace toval
