/*
 * Reads the selection every frame, so a new choice moves the marker without a call from the button
 * that made it.
 */
#include "shop/bowSelectionScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void bowSelectionScript::describe(ClassBuilder<bowSelectionScript>& c) {
    c.field("Bow1Selected", &bowSelectionScript::Bow1Selected)
        .field("Bow2Selected", &bowSelectionScript::Bow2Selected)
        .field("Bow3Selected", &bowSelectionScript::Bow3Selected);
}

TOVAL_SCRIPT(bowSelectionScript);

void bowSelectionScript::everyFrame() {
    const int selection = prefs().getInt(keys::kBowSelection);
    // Outside 0 to 2 no marker is touched, so the last one shown stays.
    if (selection < 0 || selection > 2) return;
    const ObjectRef* markers[] = {&Bow1Selected, &Bow2Selected, &Bow3Selected};
    for (int bow = 0; bow < 3; ++bow)
        if (SceneObject* marker = markers[bow]->get()) marker->setActive(bow == selection);
}

}  // namespace toval
