/*
 * Enables level buttons from the start of levelList up to and including the stored index, once at
 * the first frame. It never disables one, so the buttons past that index keep the state the scene
 * gave them.
 */
#include "navigation/menus/targetLevelLockUnlock.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/widgets.h"

namespace toval {

void targetLevelLockUnlock::describe(ClassBuilder<targetLevelLockUnlock>& c) {
    c.field("levelList", &targetLevelLockUnlock::levelList);
}

TOVAL_SCRIPT(targetLevelLockUnlock);

void targetLevelLockUnlock::firstFrame() {
    // A stored 3 enables indexes 0 to 3, four buttons, and a stored 0 still enables the first. The
    // cast keeps the comparison signed, so a negative value enables none, and the size check
    // covers a value beyond the list. An empty slot is skipped but still uses up its index.
    for (size_t i = 0; int(i) <= prefs().getInt(keys::kTargetUnlock) && i < levelList.size(); ++i)
        if (SceneObject* level = levelList[i].get())
            if (auto* button = level->get<Button>()) button->setEnabled(true);
}

}  // namespace toval
