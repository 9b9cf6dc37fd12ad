/*
 * Shows the description of whichever skill level the player is pointing at. Each frame everyFrame
 * casts a ray from this object's position through the crosshair object, takes the name of the
 * object it strikes and looks that name up in a fixed table. A match turns the panel on and fills
 * its labels from the row; a struck object with another name turns the panel off. No state is kept
 * between frames except what the panel itself shows.
 */
#include "scoring/levelInfo.h"

#include <array>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"

namespace toval {

namespace {

// One row of the table: the cube's object name is the lookup key, and the other members are label
// texts, copied to the panel without being interpreted.
struct SkillLevel {
    const char* cube;
    const char* level;
    const char* description;
    const char* wind;
    const char* windChange;
    const char* crosshair;
};

// The cube names must equal the names of the scene objects exactly, since everyFrame compares
// whole strings. An object called "Cube6", for example, selects the last row, "Robin Hood".
constexpr std::array<SkillLevel, 6> kSkillLevels{{
    {"Cube1", "Skill level 1:", "Sheriff of Nottingham", "Wind: No wind", "Wind changes: no changes during the game",
     "Crosshair: visible"},
    {"Cube2", "Skill level 2:", "Pawn", "Wind: light wind", "Wind changes: may change every distance",
     "Crosshair: visible"},
    {"Cube3", "Skill level 3:", "Hobby Archer", "Wind: light wind", "Wind changes: may change every arrow",
     "Crosshair: visible"},
    {"Cube4", "Skill level 4:", "Huntsman", "Wind: light wind", "Wind changes: may change every arrow",
     "Crosshair: visible"},
    {"Cube5", "Skill level 5:", "Merry Green Man", "Wind: strong wind", "Wind changes: may change every arrow",
     "Crosshair: visible"},
    {"Cube6", "Skill level 6:", "Robin Hood", "Wind: strong wind", "Wind changes: may change every arrow",
     "Crosshair: not visible"},
}};

}  // namespace

void levelInfo::describe(ClassBuilder<levelInfo>& c) {
    c.field("crossHair", &levelInfo::crossHair)
        .field("levelInf", &levelInfo::levelInf)
        .field("Level", &levelInfo::Level)
        .field("LevelDesc", &levelInfo::LevelDesc)
        .field("Wind", &levelInfo::Wind)
        .field("WindChange", &levelInfo::WindChange)
        .field("WindDisplay", &levelInfo::WindDisplay)
        .field("crossH", &levelInfo::crossH);
}

TOVAL_SCRIPT(levelInfo);

void levelInfo::everyFrame() {
    const Camera* camera = sceneObject().get<Camera>();
    // Without an enabled camera on this object the panel is hidden before any ray is cast.
    if (!camera || !camera->enabled()) {
        levelInf->setActive(false);
        return;
    }
    PhysicsSystem* physics = physicsOf(engine());
    const Vec3 from = sceneObject().position();
    // A run without physics is treated like a ray that meets nothing.
    const auto hit = physics ? physics->raycast(from, crossHair->position() - from, kRayLength) : std::nullopt;
    // With nothing struck the panel stays as the last frame left it; hiding it takes a hit on some
    // other object.
    if (!hit) return;
    const std::string& name = hit->object().name();
    for (const SkillLevel& skill : kSkillLevels) {
        if (name != skill.cube) continue;
        levelInf->setActive(true);
        WindDisplay->text = "Wind display: strength & direction";
        Level->text = skill.level;
        LevelDesc->text = skill.description;
        Wind->text = skill.wind;
        WindChange->text = skill.windChange;
        crossH->text = skill.crosshair;
        return;
    }
    // Reached only when no row matched, because a match returns from inside the loop.
    levelInf->setActive(false);
}

}  // namespace toval
