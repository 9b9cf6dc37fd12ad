/*
 * Wires the service scripts and systems into the program: one function records three script
 * classes in the registry under their string names, the other adds the advert system and then the
 * share system to an engine.
 */
#include "services/services.h"

#include "platform/ads/ads_system.h"
#include "platform/object/class_registry.h"
#include "platform/share/share_system.h"
#include "services/InterstitialAdsManager_NEW.h"
#include "services/RateItMoreGameScript.h"
#include "services/shareScript.h"

namespace toval {

void registerServiceScripts(ClassRegistry& registry) {
    registry.add<InterstitialAdsManager_NEW>("InterstitialAdsManager_NEW");
    registry.add<shareScript>("shareScript");
    registry.add<RateItMoreGameScript>("RateItMoreGameScript");
}

void addServiceSystems(Engine& engine, const Settings& settings, UrlOpening opening) {
    addAdsSystem(engine, settings);
    addShareSystem(engine, settings, opening);
}

}  // namespace toval
