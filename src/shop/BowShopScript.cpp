/*
 * Keeps a bow's buy button in step with the balance and with ownership, every frame. The bow's own
 * object name gives the price, and the name of its first child is the preference key that records
 * ownership.
 */
#include "shop/BowShopScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "shop/shop_items.h"

namespace toval {

void BowShopScript::describe(ClassBuilder<BowShopScript>& c) {
    c.field("buyObj", &BowShopScript::buyObj);
}

TOVAL_SCRIPT(BowShopScript);

void BowShopScript::everyFrame() {
    const std::optional<int> price = shop::bowPrice(sceneObject().name());
    // A name without a price, or a bow without a button, leaves nothing to update.
    if (!price || !buyObj) return;
    const SceneObject* details = sceneObject().child(0);
    // Any non-zero value counts as owned; without a first child the bow counts as not owned and
    // the price alone decides.
    const bool owned = details && prefs().getInt(details->name()) != 0;
    if (prefs().getInt(keys::kCoins) < *price || owned)
        btnDisableFn(*buyObj);
    else
        btnEnableFn(*buyObj);
}

void BowShopScript::btnEnableFn(SceneObject& btnObj) const {
    shop::showButtonEnabled(btnObj, true);
}

void BowShopScript::btnDisableFn(SceneObject& btnObj) const {
    shop::showButtonEnabled(btnObj, false);
}

}  // namespace toval
