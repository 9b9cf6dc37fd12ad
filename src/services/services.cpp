/*
 * Gives the engine the two systems that the scripts later fetch with adsOf and shareOf.
 */
#include "services/services.h"

#include "platform/ads/ads_system.h"
#include "platform/share/share_system.h"

namespace toval {

void addServiceSystems(Engine& engine, const Settings& settings, UrlOpening opening) {
    addAdsSystem(engine, settings);
    addShareSystem(engine, settings, opening);
}

}  // namespace toval
