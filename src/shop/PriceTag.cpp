/*
 * Looks up its own object's name in the preferences each frame, so a purchase shows while the shop
 * is open.
 */
#include "shop/PriceTag.h"

#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void PriceTag::describe(ClassBuilder<PriceTag>& c) {
    c.field("price", &PriceTag::price);
}

TOVAL_SCRIPT(PriceTag);

void PriceTag::everyFrame() {
    if (price && prefs().getInt(sceneObject().name()) != 0) price->text = kOwned;
}

}  // namespace toval
