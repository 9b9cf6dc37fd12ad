/*
 * Holds the two advert networks for a run and pumps their events once a frame. addAdsSystem builds
 * the simulated pair and hands the system to the engine, and game code then finds it through
 * adsOf.
 */
#include "platform/ads/ads_system.h"

#include "platform/ads/house_advert.h"
#include "platform/ads/simulated_admob.h"
#include "platform/ads/simulated_max.h"
#include "platform/object/class_registry.h"
#include "platform/settings/settings.h"

namespace toval {

// Takes over both networks, and neither may be null, since the frame step and the accessors
// dereference them unchecked.
AdsSystem::AdsSystem(Engine& engine, std::unique_ptr<AdMob> admob, std::unique_ptr<MaxSdk> max, AdIds ids)
    : engine_(engine), admob_(std::move(admob)), max_(std::move(max)), ids_(std::move(ids)) {}

// The step's own time argument is ignored; the networks get the real frame time, so their delays
// keep running while the game is paused.
void AdsSystem::afterEveryFrame(float) {
    const float realSeconds = engine_.time().realFrameTime();
    admob_->dispatchEvents(realSeconds);
    max_->dispatchEvents(realSeconds);
}

AdsSystem* adsOf(Engine& engine) {
    return engine.system<AdsSystem>();
}

void addAdsSystem(Engine& engine, const Settings& settings) {
    // AdIds is filled by position with three strings, so a swapped pair would still compile: AdMob
    // interstitial, MAX interstitial, MAX SDK key.
    engine.addSystem(std::make_unique<AdsSystem>(
        engine, std::make_unique<SimulatedAdMob>(engine, settings.admob.simulation),
        std::make_unique<SimulatedMax>(engine, settings.max.simulation),
        AdIds{settings.admob.interstitialId, settings.max.interstitialId, settings.max.sdkKey}));
}

void registerAdsClasses(ClassRegistry& registry) {
    registry.add<HouseAdvert>();
}

}  // namespace toval
