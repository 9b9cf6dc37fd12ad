/*
 * Finds the label on its own object once, then rewrites its text from the stored coin count on
 * every frame. Polling the store means that code which changes the coins need not notify this
 * script.
 */
#include "navigation/menus/CoinBalanceScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void CoinBalanceScript::firstFrame() {
    label_ = Ref<Label>(sceneObject().get<Label>());
}

void CoinBalanceScript::everyFrame() {
    if (label_) label_->text = std::to_string(prefs().getInt(keys::kCoins));
}

TOVAL_SCRIPT(CoinBalanceScript);

}  // namespace toval
