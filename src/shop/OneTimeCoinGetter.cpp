#include "shop/OneTimeCoinGetter.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

TOVAL_SCRIPT(OneTimeCoinGetter);

void OneTimeCoinGetter::firstFrame() {
    if (prefs().getInt(keys::kOneTime) != 0) return;
    prefs().setInt(keys::kCoins, kStartingCoins);
    prefs().setInt(keys::kOneTime, 1);
}

}  // namespace toval
