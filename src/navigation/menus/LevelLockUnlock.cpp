/*
 * Dresses a level button once, when its first frame comes, from the stored integer whose key is
 * the button's own name: zero means locked, anything else unlocked. A later change of that key
 * does not show until the script starts again.
 */
#include "navigation/menus/LevelLockUnlock.h"

#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/widgets.h"

namespace toval {

void LevelLockUnlock::firstFrame() {
    SceneObject& button = sceneObject();
    const bool unlocked = prefs().getInt(button.name()) != 0;
    const std::string sprite = unlocked ? "LevelUnlock" : "LevelLock";
    if (auto* control = button.get<Button>()) {
        control->setEnabled(unlocked);
        // All four states get the same sprite, so hovering, pressing or disabling the button
        // cannot swap the lock picture for another.
        control->normalSprite = control->hoverSprite = control->disabledSprite = control->pressedSprite = sprite;
    }
    if (auto* face = button.get<Sprite>()) face->spriteName = sprite;
    if (SceneObject* badge = button.child(0)) badge->setActive(unlocked);
}

TOVAL_SCRIPT(LevelLockUnlock);

}  // namespace toval
