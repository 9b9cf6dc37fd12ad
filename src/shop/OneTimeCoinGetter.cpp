/*
 * Sets the balance and the kOneTime mark in one write group; once the mark is nonzero, the group
 * returns false and later coins are kept.
 */
#include "shop/OneTimeCoinGetter.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

TOVAL_SCRIPT(OneTimeCoinGetter);

void OneTimeCoinGetter::firstFrame() {
    prefs().writeGroup([](PrefGroup& group) {
        if (group.getInt(keys::kOneTime) != 0) return false;
        group.setInt(keys::kCoins, kStartingCoins);
        group.setInt(keys::kOneTime, 1);
        return true;
    });
}

}  // namespace toval
