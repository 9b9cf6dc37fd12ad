/*
 * Maps the stored selection 0, 1 or 2 to the green, frozen or lava model.
 */
#include "shop/_ArrowSelectionScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void _ArrowSelectionScript::describe(ClassBuilder<_ArrowSelectionScript>& c) {
    c.field("greenArrow", &_ArrowSelectionScript::greenArrow)
        .field("frozenArrow", &_ArrowSelectionScript::frozenArrow)
        .field("lavaArrow", &_ArrowSelectionScript::lavaArrow);
}

TOVAL_SCRIPT(_ArrowSelectionScript);

void _ArrowSelectionScript::everyFrame() {
    // An empty dressedAt_ equals no revision, so the first call always goes on to read the
    // selection.
    if (dressedAt_ == prefs().revision()) return;
    dressedAt_ = prefs().revision();
    const int selection = prefs().getInt(keys::kBowSelection);
    // The revision is already noted, so an out-of-range selection leaves the models alone until
    // the store changes again.
    if (selection < 0 || selection > 2) return;
    const ObjectRef* arrows[] = {&greenArrow, &frozenArrow, &lavaArrow};
    for (int arrow = 0; arrow < 3; ++arrow)
        if (SceneObject* model = arrows[arrow]->get()) model->setActive(arrow == selection);
}

}  // namespace toval
