/*
 * Gives feedback when a disabled level button is tapped. Each frame it notes the locked button
 * under a new press, starts a shake and a sound if the release lands on that same button, and then
 * advances the running shakes. Each shake remembers its button's resting position, and all
 * movement is computed from that, so the button ends exactly where it began.
 */
#include "navigation/menus/LockedLevelAnswer.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_once.h"
#include "navigation/keys/keys.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace toval {

namespace {

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeWidth = 14.0f;  // UI units either way
constexpr float kShakesPerSecond = 16.0f;

}  // namespace

void LockedLevelAnswer::describe(ClassBuilder<LockedLevelAnswer>& c) {
    c.field("levelButtons", &LockedLevelAnswer::levelButtons).field("lockSound", &LockedLevelAnswer::lockSound);
}

TOVAL_SCRIPT(LockedLevelAnswer);

void LockedLevelAnswer::everyFrame() {
    // A press elsewhere stores null here, so sliding onto a locked button before letting go does
    // not count as a tap on it.
    if (input().pointerDown()) pressed_ = ObjectRef(lockedLevelUnderPointer());
    if (input().pointerUp()) {
        SceneObject* released = lockedLevelUnderPointer();
        if (released && released == pressed_.get()) shake(*released);
        pressed_ = nullptr;
    }
    // Runs after the release check, so a shake started in this frame already takes its first step.
    moveShakes();
}

SceneObject* LockedLevelAnswer::lockedLevelUnderPointer() {
    UiSystem* ui = uiOf(engine());
    if (!ui || !levelButtons) return nullptr;
    Button* button = ui->buttonAt(ui->pixelToUi(input().pointerPosition()));
    // An enabled button is left alone; only a locked one needs this script's answer.
    if (!button || button->enabled()) return nullptr;
    SceneObject& object = button->sceneObject();
    // Restricts the answer to direct children of the level holder with a level name, so other
    // disabled buttons on the page do not shake.
    if (object.parent() != levelButtons.get() || !levels::levelNumber(object.name())) return nullptr;
    return &object;
}

void LockedLevelAnswer::shake(SceneObject& button) {
    playSoundOnce(sceneObject(), lockSound, prefs());
    const auto shaking =
        std::find_if(shakes_.begin(), shakes_.end(), [&](const Shake& shake) { return shake.button.get() == &button; });
    // A button that is already shaking only starts its time over. Adding a second entry would
    // record the current, shifted position as its resting place and leave the button off its spot.
    if (shaking != shakes_.end())
        shaking->age = 0.0f;
    else
        shakes_.push_back({ObjectRef(&button), button.localPosition()});
}

void LockedLevelAnswer::moveShakes() {
    const float step = time().realFrameTime();  // a menu shakes at the speed of the eye, whatever the game time
    for (Shake& shake : shakes_) {
        SceneObject* button = shake.button.get();
        if (!button) continue;
        // Clamping the age to the full duration makes the last fading factor exactly 0, so the
        // final step puts the button back at restsAt, however long the frame was.
        shake.age = std::min(shake.age + step, kShakeSeconds);
        const float fading = 1.0f - shake.age / kShakeSeconds;
        // A sine swing whose width shrinks linearly to zero. At age 0.175 the fading is 0.5 and
        // 2.8 swings have passed, so the offset is 14 * 0.5 * sin(5.6 pi), about -6.7.
        const float offset = kShakeWidth * fading * std::sin(2.0f * float(M_PI) * kShakesPerSecond * shake.age);
        button->setLocalPosition(shake.restsAt + Vec3(offset, 0.0f, 0.0f));
    }
    // Finished shakes go only after the loop has placed them at rest, and removing them there
    // would upset the iteration. Entries whose button no longer exists go too.
    std::erase_if(shakes_, [](const Shake& shake) { return !shake.button || shake.age >= kShakeSeconds; });
}

}  // namespace toval
