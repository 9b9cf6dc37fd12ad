/*
 * Rewrites the label's text from the stored balance every frame, so a changed balance shows
 * without any signal from the code that changed it.
 */
#include "shop/totalCoinsScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/widgets.h"

namespace toval {

TOVAL_SCRIPT(totalCoinsScript);

void totalCoinsScript::everyFrame() {
    if (auto* label = sceneObject().get<Label>())
        label->text = "total coins - " + std::to_string(prefs().getInt(keys::kCoins));
}

}  // namespace toval
