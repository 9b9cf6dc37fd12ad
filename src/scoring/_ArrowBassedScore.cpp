/*
 * Reads from the preference store how many bought arrows this judge adds.
 */
#include "scoring/_ArrowBassedScore.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(_ArrowBassedScore);

int _ArrowBassedScore::boughtArrows(const PrefStore& prefs) {
    return prefs.getInt(keys::kPurchasedArrow);
}

}  // namespace toval
