/*
 * Polls the pointer each frame for a tap; a tap writes the cube's level to the preference store,
 * and the label is filled by reading that store back, at the start as after a choice.
 */
#include "shot/SkillCube.h"

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_components.h"
#include "shot/LevelWind.h"
#include "shot/skill_level.h"

namespace toval {

void SkillCube::describe(ClassBuilder<SkillCube>& c) {
    c.field("level", &SkillCube::level).field("chosenLabel", &SkillCube::chosenLabel);
}

TOVAL_SCRIPT(SkillCube);

void SkillCube::firstFrame() {
    showChosen();
}

void SkillCube::everyFrame() {
    if (tapped()) choose();
}

bool SkillCube::tapped() const {
    const Input& pointer = input();
    // A lift exactly 12 pixels away still counts as a tap; one 9 across and 12 up is 15 away and
    // is a drag.
    if (!pointer.pointerUp() || glm::distance(pointer.pointerPosition(), pointer.pressPosition()) > kTapSlop)
        return false;
    const Collider* collider = sceneObject().get<Collider>();
    const Camera* camera = Camera::findMain(engine());
    return collider && camera && collider->raycast(camera->rayThroughPixel(pointer.pointerPosition()), kReach);
}

void SkillCube::choose() {
    // Stored first, because showChosen() reads the level back from the store.
    storeSkillLevel(prefs(), level);
    log("skill level " + std::to_string(level));
    if (LevelWind* wind = LevelWind::of(engine())) wind->restart();
    showChosen();
}

void SkillCube::showChosen() {
    if (chosenLabel) chosenLabel->text = "Skill level " + skillLevelTitle(storedSkillLevel(prefs(), engine().log()));
}

}  // namespace toval
