/*
 * Registers the scoring scripts under string names, one entry for each class. A class used as a
 * template argument here needs its header included above, so a new script takes both an include
 * and an entry.
 */
#include "scoring/scoring_scripts.h"

#include "platform/object/class_registry.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/DisplayTimer.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_NoOfAvlblAroows.h"
#include "scoring/_NoOfTarget.h"
#include "scoring/_RapidScore.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/_ScoreManager.h"
#include "scoring/_ToDoBoxScript.h"
#include "scoring/levelInfo.h"

namespace toval {

void registerScoringScripts(ClassRegistry& registry) {
    // The names are plain strings that the compiler can't check against the classes. _RapidScore,
    // _ArrowBassedScore and _ScoreManager also carry theirs as kClassName, so change both
    // together.
    registry.add<_RapidTargetScript>("_RapidTargetScript");
    registry.add<_RapidScore>("_RapidScore");
    registry.add<_ArrowBassedScore>("_ArrowBassedScore");
    registry.add<ArrowAndTargetBassed>("ArrowAndTargetBassed");
    registry.add<_ScoreManager>("_ScoreManager");
    registry.add<_NoOfAvlblAroows>("_NoOfAvlblAroows");
    registry.add<_NoOfTarget>("_NoOfTarget");
    registry.add<_ToDoBoxScript>("_ToDoBoxScript");
    registry.add<DisplayTimer>("DisplayTimer");
    registry.add<levelInfo>("levelInfo");
}

}  // namespace toval
