/*
 * Enters the shop's twelve script classes in the registry it is handed, each under a string
 * spelled exactly like its class.
 */
#include "shop/shop_scripts.h"

#include "platform/object/class_registry.h"
#include "shop/ArrowBuyerScript.h"
#include "shop/BowShopScript.h"
#include "shop/OneTimeCoinGetter.h"
#include "shop/OrbitRotation.h"
#include "shop/ShowDetails.h"
#include "shop/_ArrowSelectionScript.h"
#include "shop/_BowSelectorScript.h"
#include "shop/bowBuyScript.h"
#include "shop/bowSelectionScript.h"
#include "shop/confirmTxtScript.h"
#include "shop/selectionBtnScript.h"
#include "shop/totalCoinsScript.h"

namespace toval {

void registerShopScripts(ClassRegistry& registry) {
    // The compiler does not check that a string agrees with its template argument, so a rename has
    // to change both. Some names are close but stand for separate classes, such as
    // bowSelectionScript and _BowSelectorScript, or selectionBtnScript and _ArrowSelectionScript.
    registry.add<BowShopScript>("BowShopScript");
    registry.add<bowBuyScript>("bowBuyScript");
    registry.add<selectionBtnScript>("selectionBtnScript");
    registry.add<bowSelectionScript>("bowSelectionScript");
    registry.add<ArrowBuyerScript>("ArrowBuyerScript");
    registry.add<confirmTxtScript>("confirmTxtScript");
    registry.add<totalCoinsScript>("totalCoinsScript");
    registry.add<ShowDetails>("ShowDetails");
    registry.add<_BowSelectorScript>("_BowSelectorScript");
    registry.add<_ArrowSelectionScript>("_ArrowSelectionScript");
    registry.add<OneTimeCoinGetter>("OneTimeCoinGetter");
    registry.add<OrbitRotation>("OrbitRotation");
}

}  // namespace toval
