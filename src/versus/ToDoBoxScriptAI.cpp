/*
 * Rewrites the objective labels every frame from the standing of the judges on the "scoreManager"
 * object. A judge's objective selects which labels are filled and which one is switched off; a
 * judge with any other objective changes nothing.
 */
#include "versus/ToDoBoxScriptAI.h"

#include "platform/object/class_registry.h"
#include "platform/text/number_format.h"
#include "scoring/level_judge.h"

namespace toval {

void ToDoBoxScriptAI::describe(ClassBuilder<ToDoBoxScriptAI>& c) {
    c.field("avlblTarget", &ToDoBoxScriptAI::avlblTarget)
        .field("avlblAroows", &ToDoBoxScriptAI::avlblAroows)
        .field("avlblTime", &ToDoBoxScriptAI::avlblTime);
}

TOVAL_SCRIPT(ToDoBoxScriptAI);

void ToDoBoxScriptAI::firstFrame() {
    scoreMgr = find("scoreManager");
}

void ToDoBoxScriptAI::everyFrame() {
    forEachJudge(scoreMgr.get(), [&](const LevelJudge* judge) {
        const Standing standing = judge->standing();
        // A standing without a target count is shown as "Target : 0".
        const std::string targets = "Target : " + std::to_string(standing.targets.value_or(0));
        if (judge->objective() == Objective::targets) {
            // Switches off the label's whole object, not just its text, as this objective has no
            // time to show.
            if (avlblTime) avlblTime->sceneObject().setActive(false);
            if (avlblAroows) avlblAroows->text = "Arrows : " + std::to_string(standing.arrowsAllowed.value_or(0));
            if (avlblTarget) avlblTarget->text = targets;
        }
        if (judge->objective() == Objective::targetsInTime) {
            if (avlblAroows) avlblAroows->sceneObject().setActive(false);
            if (avlblTarget) avlblTarget->text = targets;
            // A judge that gives no time falls back to a default-built TimeAllowed.
            const TimeAllowed time = standing.timeAllowed.value_or(TimeAllowed{});
            if (avlblTime) avlblTime->text = "Time : " + plainNumber(time.minutes) + " : " + plainNumber(time.seconds);
        }
    });
}

}  // namespace toval
