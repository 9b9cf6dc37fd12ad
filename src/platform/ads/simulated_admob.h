#pragma once
// AdMob on the desktop: loads answer after the configured delay, filling or failing as the settings say,
// and a loaded interstitial shows the house advert. Events come through dispatchEvents.

#include <memory>

#include "platform/ads/admob.h"
#include "platform/settings/settings.h"

namespace toval {

class Engine;

class SimulatedAdMob final : public AdMob {
public:
    // `engine` shows the adverts and outlives this network.
    SimulatedAdMob(Engine& engine, const AdSimulation& simulation);
    ~SimulatedAdMob() override;

    void initialize(std::function<void(const InitializationStatus&)> onInitialized) override;
    std::shared_ptr<AdMobInterstitial> createInterstitial(const std::string& adUnitId) override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    RequestConfiguration requestConfiguration() const override;
    void dispatchEvents(float realSeconds) override;

    // What the game has asked of the network so far.
    int initializeCalls() const;
    int loadsStarted() const;

    struct Network;  // shared with the interstitials it made

private:
    std::shared_ptr<Network> network_;
};

}  // namespace toval
