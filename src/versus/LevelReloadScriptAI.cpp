/*
 * Turns button presses into scene loads and trims the strip to the level's kind. On the first
 * frame the judges of the "scoreManager" object are asked for their objectives, and a child whose
 * objective none of them has is hidden. The next and previous handlers work from the active
 * scene's name alone.
 */
#include "versus/LevelReloadScriptAI.h"

#include <algorithm>

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/scene/scene_catalogue.h"
#include "scoring/level_judge.h"

namespace toval {

void LevelReloadScriptAI::describe(ClassBuilder<LevelReloadScriptAI>& c) {
    c.op("isReloadClick", &LevelReloadScriptAI::isReloadClick)
        .op("onHomeClick", &LevelReloadScriptAI::onHomeClick)
        .op("onNextClick", &LevelReloadScriptAI::onNextClick)
        .op("onPrevClick", &LevelReloadScriptAI::onPrevClick);
}

TOVAL_SCRIPT(LevelReloadScriptAI);

void LevelReloadScriptAI::firstFrame() {
    scrManager = find("scoreManager");
    const std::vector<LevelJudge*> judges = judgesOn(scrManager.get());
    const auto judged = [&](Objective objective) {
        return std::any_of(judges.begin(), judges.end(),
                           [objective](const LevelJudge* judge) { return judge->objective() == objective; });
    };
    // With no judges in the list, judged is false for both objectives and both children are
    // hidden.
    if (SceneObject* timed = sceneObject().child(kTimedChild); timed && !judged(Objective::targetsInTime))
        timed->setActive(false);
    if (SceneObject* arrows = sceneObject().child(kArrowsChild); arrows && !judged(Objective::targets))
        arrows->setActive(false);
}

void LevelReloadScriptAI::isReloadClick() {
    loadScene(activeSceneName());
}

void LevelReloadScriptAI::onHomeClick() {
    loadScene(scenes::kLevelPage);
}

// After the last level the player goes back to the level page, as the modes go back to their mode page.
void LevelReloadScriptAI::onNextClick() {
    const std::optional<std::string> next = levels::numberedNeighbour(activeSceneName(), +1);
    if (!next) return;
    const SceneCatalogue* catalogue = engine().scenes();
    // Without a catalogue the name cannot be checked and is loaded as it stands.
    loadScene(!catalogue || catalogue->contains(*next) ? *next : std::string(scenes::kLevelPage));
}

// Does not consult the catalogue: numberedNeighbour alone decides whether there is a previous
// level, and without one the click does nothing.
void LevelReloadScriptAI::onPrevClick() {
    if (const std::optional<std::string> previous = levels::numberedNeighbour(activeSceneName(), -1))
        loadScene(*previous);
}

}  // namespace toval
