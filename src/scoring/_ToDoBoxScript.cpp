/*
 * Fills the objective box in every frame from the standing of the judges on "scoreManager". Levels
 * judged by targets or by ring score are written inside the loop, while a mixed level, which asks
 * for fruits and a score, is written after it. firstFrame prepares the box for the mixed layout by
 * enabling the fruit sprite and lowering two lines. The labels are used without a null test, so
 * the scene has to link them.
 */
#include "scoring/_ToDoBoxScript.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <fmt/compile.h>

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/label_text.h"
#include "scoring/_RapidTargetScript.h"
#include "scoring/level_judge.h"

namespace toval {

namespace {

// Returns the first judge that asks for fruits and a score, or null when there is none. The
// callback cannot end the loop, so the !mixed test is what keeps the first match.
const LevelJudge* mixedJudgeOn(const SceneObject* scoreManager) {
    const LevelJudge* mixed = nullptr;
    forEachJudge(scoreManager, [&](const LevelJudge* judge) {
        if (!mixed && judge->objective() == Objective::fruitsAndScore) mixed = judge;
    });
    return mixed;
}

}  // namespace

void _ToDoBoxScript::describe(ClassBuilder<_ToDoBoxScript>& c) {
    c.field("avlblTarget", &_ToDoBoxScript::avlblTarget)
        .field("avlblAroows", &_ToDoBoxScript::avlblAroows)
        .field("avlblTime", &_ToDoBoxScript::avlblTime)
        .field("instLbl", &_ToDoBoxScript::instLbl)
        .field("scorelbl", &_ToDoBoxScript::scorelbl);
}

TOVAL_SCRIPT(_ToDoBoxScript);

void _ToDoBoxScript::firstFrame() {
    scoreMgr = find("scoreManager");
    if (!mixedJudgeOn(scoreMgr.get())) return;
    if (SceneObject* fruit = find("FruitSprite"))
        if (auto* sprite = fruit->get<Sprite>()) sprite->setEnabled(true);
    SceneObject& arrows = avlblAroows->sceneObject();
    // The drop is relative to the current position, so running this a second time would lower the
    // line again.
    arrows.setLocalPosition(arrows.localPosition() - Vec3(0, kArrowsLineDrop, 0));
    SceneObject& instruction = instLbl->sceneObject();
    instruction.setLocalPosition(instruction.localPosition() - Vec3(0, kInstructionLineDrop, 0));
}

void _ToDoBoxScript::everyFrame() {
    if (!scoreMgr) return;
    const int mode = prefs().getInt(keys::kModeValue);
    forEachJudge(scoreMgr.get(), [&](const LevelJudge* judge) {
        const Standing standing = judge->standing();
        if (judge->objective() == Objective::targets) {
            avlblTime->sceneObject().setActive(false);
            scorelbl->sceneObject().setActive(false);
            // A judge that gives no allowance is shown as 0.
            setText(*avlblAroows, FMT_COMPILE("Arrows : {}"), standing.arrowsAllowed.value_or(0));
            setText(*avlblTarget, FMT_COMPILE("Target : {}"), standing.targets.value_or(0));
            // In any other mode the instruction keeps the text it already had.
            if (mode == keys::kModeRescue)
                setText(*instLbl, "Clear All The 3 Rounds");
            else if (mode == keys::kModeArcade)
                setText(*instLbl, "Burst The Target");
        }
        // Unlike the targets case, this one leaves the score line active, since the score is the
        // goal here.
        if (judge->objective() == Objective::ringScore) {
            avlblTime->sceneObject().setActive(false);
            setText(*avlblAroows, FMT_COMPILE("Arrows : {}"), standing.arrowsAllowed.value_or(0));
            setText(*avlblTarget, FMT_COMPILE("Target Score : {}"), standing.scoreToReach.value_or(0));
            setText(*scorelbl, FMT_COMPILE("{}"), _RapidTargetScript::scoreValue);
            if (mode == keys::kModeTarget) setText(*instLbl, "Complete Your Target");
        }
    });
    const LevelJudge* mixed = mixedJudgeOn(scoreMgr.get());
    // Levels of the other kinds were already written in the loop above and end here.
    if (!mixed) {
        log("mode1");
        return;
    }
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), FMT_COMPILE("{} ({})mode1"), scoreMgr->name(), mixed->className());
    log(std::string_view(line.data(), line.size()));
    const Standing standing = mixed->standing();
    const int targetScore = standing.scoreToReach.value_or(0);
    // With 120 points scored and 200 to reach, this reads "120/200".
    setText(*scorelbl, FMT_COMPILE("{}/{}"), _RapidTargetScript::scoreValue, targetScore);
    setText(*avlblAroows, FMT_COMPILE("\n\n  Arrows : {}"), standing.arrowsAllowed.value_or(0));
    setText(*instLbl, "Clear All The 3 Rounds");
    // One label carries both goals of a mixed level, the fruits on one line and the score on a
    // later one.
    setText(*avlblTarget, FMT_COMPILE("\n\n   Target Fruit: {}\n\n    Target Score: {}"), standing.targets.value_or(0),
            targetScore);
}

}  // namespace toval
