#pragma once
// The advert networks of a run, for the game's advert manager to find (engine.system<AdsSystem>()). The
// networks' events reach the game after the every-frame steps, in real time: a paused game (time scale 0)
// still loads its adverts.

#include <memory>
#include <string>

#include "platform/ads/admob.h"
#include "platform/ads/max_sdk.h"
#include "platform/engine/engine.h"

namespace toval {

class ClassRegistry;
class Settings;

// The ids the game passes to the networks.
struct AdIds {
    std::string admobInterstitialId;
    std::string maxInterstitialId;
    std::string maxSdkKey;
};

class AdsSystem final : public EngineSystem {
public:
    // Owns the networks; `engine` outlives the system.
    AdsSystem(Engine& engine, std::unique_ptr<AdMob> admob, std::unique_ptr<MaxSdk> max, AdIds ids);

    AdMob& admob() const { return *admob_; }
    MaxSdk& max() const { return *max_; }
    const AdIds& ids() const { return ids_; }

    void afterEveryFrame(float seconds) override;

private:
    Engine& engine_;
    std::unique_ptr<AdMob> admob_;
    std::unique_ptr<MaxSdk> max_;
    AdIds ids_;
};

// The run's advert networks, or null when the run has none (a test without services).
AdsSystem* adsOf(Engine& engine);

// The desktop's networks: both simulated as the settings say.
void addAdsSystem(Engine& engine, const Settings& settings);

// The house advert's component class, which its buttons call by operation name.
void registerAdsClasses(ClassRegistry& registry);

}  // namespace toval
