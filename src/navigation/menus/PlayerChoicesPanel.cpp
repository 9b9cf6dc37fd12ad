/*
 * Lets the player change aim speed, ring style and skill level. Every click follows the same path:
 * read the stored value, work out the next one, store it, then call show(), which reads everything
 * back from the store. The panel holds no copy of the choices, so the labels show what is stored.
 * Each label is optional, and an unset one is skipped.
 */
#include "navigation/menus/PlayerChoicesPanel.h"

#include <string>

#include <fmt/format.h>

#include "navigation/keys/player_keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "shot/aim_speed.h"
#include "shot/skill_level.h"
#include "targets/RingFaceStyle.h"

namespace toval {

namespace {

// 150 -> "1.5x", 75 -> "0.75x".
std::string timesText(int percent) {
    // Dividing by 100.0 rather than 100 keeps the fraction; integer division would turn 75 into 0.
    return fmt::format("{}x", percent / 100.0);
}

}  // namespace

void PlayerChoicesPanel::describe(ClassBuilder<PlayerChoicesPanel>& c) {
    c.field("aimLabel", &PlayerChoicesPanel::aimLabel)
        .field("ringLabel", &PlayerChoicesPanel::ringLabel)
        .field("skillLabel", &PlayerChoicesPanel::skillLabel)
        .field("skillNameLabel", &PlayerChoicesPanel::skillNameLabel)
        .op("onAimSlower", &PlayerChoicesPanel::onAimSlower)
        .op("onAimFaster", &PlayerChoicesPanel::onAimFaster)
        .op("onRingStyleClick", &PlayerChoicesPanel::onRingStyleClick)
        .op("onSkillLower", &PlayerChoicesPanel::onSkillLower)
        .op("onSkillHigher", &PlayerChoicesPanel::onSkillHigher);
}

TOVAL_SCRIPT(PlayerChoicesPanel);

// Fills the labels from the store before any click, so the panel opens with the player's earlier
// choices.
void PlayerChoicesPanel::firstFrame() {
    show();
}

void PlayerChoicesPanel::onAimSlower() {
    stepAim(-1);
}

void PlayerChoicesPanel::onAimFaster() {
    stepAim(+1);
}

// Shared by both aim buttons; direction is -1 or +1, and steppedAimSpeed decides which percentage
// comes next.
void PlayerChoicesPanel::stepAim(int direction) {
    const int percent = steppedAimSpeed(storedAimSpeedPercent(prefs(), engine().log()), direction);
    prefs().setInt(playerKeys::kAimSpeedPercent, percent);
    log("aim speed " + std::to_string(percent) + "%");
    show();
}

void PlayerChoicesPanel::onSkillLower() {
    stepSkill(-1);
}

void PlayerChoicesPanel::onSkillHigher() {
    stepSkill(+1);
}

// Works like stepAim, but writes through storeSkillLevel instead of setting a key directly.
void PlayerChoicesPanel::stepSkill(int direction) {
    const int skill = steppedSkillLevel(storedSkillLevel(prefs(), engine().log()), direction);
    storeSkillLevel(prefs(), skill);
    log("skill level " + std::to_string(skill));
    show();
}

void PlayerChoicesPanel::onRingStyleClick() {
    // Any stored value other than the clear style counts as classic, so the first click from such
    // a value switches to clear.
    const bool clear = prefs().getInt(playerKeys::kRingStyle) == playerKeys::kRingStyleClear;
    prefs().setInt(playerKeys::kRingStyle, clear ? playerKeys::kRingStyleClassic : playerKeys::kRingStyleClear);
    // Redresses the ring faces that exist now, so the change shows without reloading the scene.
    // dress() is given no style, so the new one must be stored before this call.
    engine().forEach<RingFaceStyle>([](RingFaceStyle& face) { face.dress(); });
    show();
}

// Refreshes all the labels whichever choice changed, which spares the callers from knowing which
// label belongs to which value.
void PlayerChoicesPanel::show() {
    if (aimLabel) aimLabel->text = timesText(storedAimSpeedPercent(prefs(), engine().log()));
    if (ringLabel) {
        const bool clear = prefs().getInt(playerKeys::kRingStyle) == playerKeys::kRingStyleClear;
        ringLabel->text = clear ? "COLOUR-SAFE" : "CLASSIC";
    }
    const int skill = storedSkillLevel(prefs(), engine().log());
    if (skillLabel) skillLabel->text = std::to_string(skill);
    if (skillNameLabel) skillNameLabel->text = skillLevelName(skill);
}

}  // namespace toval
