/*
 * The parent object's name is both the key that marks the bow as owned and the key its price is
 * looked up by, so renaming that object breaks the link to the stored bow.
 */
#include "shop/bowBuyScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/prefs/pref_store.h"
#include "shop/shop_items.h"

namespace toval {

void bowBuyScript::describe(ClassBuilder<bowBuyScript>& c) {
    c.field("selectObj", &bowBuyScript::selectObj);
}

TOVAL_SCRIPT(bowBuyScript);

void bowBuyScript::everyFrame() {
    const SceneObject* details = sceneObject().parent();
    if (!details) return;
    const Collider* collider = sceneObject().get<Collider>();
    if (collider && collider->pressedThisFrame(shop::kPressReach)) {
        const std::optional<int> price = shop::bowPriceByKey(details->name());
        const GroupOutcome bought = prefs().writeGroup([&](PrefGroup& group) {
            group.setInt(details->name(), 1);
            if (price) group.addInt(keys::kCoins, -*price);
            return true;
        });
        // When the write is not stored, the buttons stay as they are and can be pressed again.
        if (bought != GroupOutcome::Stored) return;
        if (price && selectObj) selectObj->setActive(true);
        sceneObject().setActive(false);
    }
    // Hides the button of a bow owned from an earlier visit.
    if (prefs().getInt(details->name()) == 1) sceneObject().setActive(false);
}

}  // namespace toval
