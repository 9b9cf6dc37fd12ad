/*
 * Sells one arrow pack from its buy button. Each frame a press on the button's collider tries a
 * purchase, and then the button is enabled or disabled by the current balance. The pack is
 * identified by the name of the object two levels above the button, which shop::arrowPack turns
 * into a price and a number of arrows.
 */
#include "shop/ArrowBuyerScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/prefs/pref_store.h"
#include "shop/shop_items.h"

namespace toval {

void ArrowBuyerScript::describe(ClassBuilder<ArrowBuyerScript>& c) {
    c.field("confPbj", &ArrowBuyerScript::confPbj);
}

TOVAL_SCRIPT(ArrowBuyerScript);

void ArrowBuyerScript::everyFrame() {
    const Collider* collider = sceneObject().get<Collider>();
    if (collider && collider->pressedThisFrame(shop::kPressReach)) buy();
    // Runs after buy, so a purchase that lowers the balance is reflected on the button in the same
    // frame.
    testPrice();
}

// The button's parent holds the details and that object's parent is the pack; null when either
// level is absent.
const SceneObject* ArrowBuyerScript::pack() const {
    const SceneObject* details = sceneObject().parent();
    return details ? details->parent() : nullptr;
}

void ArrowBuyerScript::buy() {
    const SceneObject* details = sceneObject().parent();
    log("Btn Parent Name  " + (details ? details->name() : std::string()));
    const SceneObject* item = pack();
    const std::optional<shop::ArrowPack> bought = item ? shop::arrowPack(item->name()) : std::nullopt;
    // The balance is tested inside the write group, next to the deduction, so the purchase does
    // not rely on the button having been disabled. Returning false refuses the purchase before
    // anything is changed.
    const auto paid = [&](PrefGroup& group) {
        if (group.getInt(keys::kCoins) < bought->price) return false;
        group.addInt(keys::kCoins, -bought->price);
        group.addInt(keys::kPurchasedArrow, bought->arrows);
        return true;
    };
    // The test of bought must come first, because paid dereferences it. The confirmation appears
    // only when the group was stored.
    if (!bought || prefs().writeGroup(paid) != GroupOutcome::Stored) return;
    if (confPbj) spawn(*confPbj, kConfirmationAt, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ArrowBuyerScript::testPrice() {
    const SceneObject* item = pack();
    const std::optional<shop::ArrowPack> offered = item ? shop::arrowPack(item->name()) : std::nullopt;
    if (!offered) return;
    // A balance equal to the price is enough, as it is in buy.
    if (prefs().getInt(keys::kCoins) < offered->price)
        btnDisableFn(sceneObject());
    else
        btnEnableFn(sceneObject());
}

void ArrowBuyerScript::btnEnableFn(SceneObject& btnObj) const {
    shop::showButtonEnabled(btnObj, true);
}

void ArrowBuyerScript::btnDisableFn(SceneObject& btnObj) const {
    shop::showButtonEnabled(btnObj, false);
}

}  // namespace toval
