/*
 * Drives a select button by the name of its parent object, which is both the key the ownership is
 * stored under and what the selection value is looked up by; each frame a press is handled first,
 * then the button's visibility is set from ownership, and without a parent neither happens.
 */
#include "shop/selectionBtnScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/prefs/pref_store.h"
#include "shop/shop_items.h"

namespace toval {

void selectionBtnScript::describe(ClassBuilder<selectionBtnScript>& c) {
    c.field("selectedBtn", &selectionBtnScript::selectedBtn);
}

TOVAL_SCRIPT(selectionBtnScript);

void selectionBtnScript::everyFrame() {
    const SceneObject* details = sceneObject().parent();
    if (!details) return;
    const Collider* collider = sceneObject().get<Collider>();
    if (collider && collider->pressedThisFrame(shop::kPressReach)) {
        log("Btn Parent Name  " + details->name());
        if (const std::optional<int> selection = shop::bowSelection(details->name()))
            prefs().setInt(keys::kBowSelection, *selection);
        if (selectedBtn) selectedBtn->setActive(true);
    }
    // Stored values other than 0 and 1 leave the button as it is.
    const int owned = prefs().getInt(details->name());
    if (owned == 1)
        sceneObject().setActive(true);
    else if (owned == 0 && details->name() != keys::kBow1)
        sceneObject().setActive(false);
}

}  // namespace toval
