#include "shot/LevelWind.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/time/time.h"
#include "shot/bow_gesture.h"
#include "shot/skill_level.h"

namespace toval {

namespace {

// FNV-1a over the level's name, mixed into the run's seed (splitmix64's finaliser).
uint64_t levelSeed(uint64_t runSeed, std::string_view level) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : level) hash = (hash ^ uint8_t(c)) * 0x100000001b3ull;
    uint64_t z = runSeed ^ hash;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void LevelWind::describe(ClassBuilder<LevelWind>& c) {
    c.field("strengths", &LevelWind::strengths).field("pushPerStrength", &LevelWind::pushPerStrength);
}

TOVAL_SCRIPT(LevelWind);

LevelWind* LevelWind::of(Engine& engine) {
    LevelWind* found = nullptr;
    engine.forEach<LevelWind>([&](LevelWind& wind) {
        if (!found) found = &wind;
    });
    return found;
}

void LevelWind::firstFrame() {
    restart();
}

void LevelWind::restart() {
    skill_ = storedSkillLevel(prefs(), engine().log());
    draws_.seed(levelSeed(engine().seed(), activeSceneName()));
    strength_ = 0.0f;
    heading_ = 0.0f;
    if (skillRules(skill_).windChange != WindChange::never) draw();
    if (BowGesture* shot = controller()) shot->windSpeed = strength_;
}

// Each level is shot from one distance, so a wind that may change with every distance is drawn once for the
// level; one that may change with every arrow is drawn again whenever the last arrow's flight is over.
void LevelWind::everyFrame() {
    BowGesture* shot = controller();
    if (!shot) return;
    if (wasShooting_ && !shot->isShooting && skillRules(skill_).windChange == WindChange::everyArrow) {
        draw();
        shot->windSpeed = strength_;
    }
    wasShooting_ = shot->isShooting;
}

void LevelWind::draw() {
    const size_t row = size_t(skill_ - kLowestSkill);
    const Vec2 range = row < strengths.size() ? strengths[row] : Vec2(0.0f);
    strength_ = draws_.range(range.x, range.y);
    const float side = draws_.value() < 0.5f ? 90.0f : 270.0f;
    heading_ = side + draws_.range(-kMostSlant, kMostSlant);
    log(fmt::format("wind {:.1f} m/s heading {:.0f}", strength_, heading_));
}

Vec3 LevelWind::push() const {
    const float radians = glm::radians(heading_);
    return Vec3(std::cos(radians), 0.0f, std::sin(radians)) * (strength_ * pushPerStrength);
}

Vec3 LevelWind::driftAfter(float seconds) const {
    return 0.5f * push() * seconds * (seconds + time().physicsStepTime());
}

BowGesture* LevelWind::controller() const {
    SceneObject* holder = sceneObject().parent();
    return holder ? holder->get<BowGesture>() : nullptr;
}

}  // namespace toval
