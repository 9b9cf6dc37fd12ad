/*
 * Works out the shooting distance from the level number in the active scene's name and writes it
 * on the sign once.
 */
#include "navigation/menus/mileStoneScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/visual/visuals.h"

namespace toval {

void mileStoneScript::firstFrame() {
    const std::optional<int> level = levels::levelNumber(activeSceneName());
    // Outside a level scene meterValue keeps its 0 and the sign its text.
    if (!level) return;
    const int step = *level % kLevelsPerRound;
    // Level 7 gives 7 % 5 = 2, so 40 metres. Level 5 gives 0, which stands for the last step of a
    // round and becomes 100.
    meterValue = step == 0 ? kLevelsPerRound * kMetresPerLevel : step * kMetresPerLevel;
    if (auto* text = sceneObject().get<Text3D>()) text->text = "DIstance\n" + std::to_string(meterValue) + " Meter";
}

TOVAL_SCRIPT(mileStoneScript);

}  // namespace toval
