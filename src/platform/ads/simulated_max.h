#pragma once
// AppLovin MAX on the desktop: loads answer after the configured delay, filling or failing as the settings
// say, and a ready interstitial shows the house advert. Events come through dispatchEvents.

#include <map>
#include <memory>
#include <string>

#include "platform/ads/max_sdk.h"
#include "platform/ads/simulated_events.h"
#include "platform/settings/settings.h"

namespace toval {

class Engine;

class SimulatedMax final : public MaxSdk {
public:
    // `engine` shows the adverts and outlives this network.
    SimulatedMax(Engine& engine, const AdSimulation& simulation);

    void setSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void setUserId(const std::string& userId) override { userId_ = userId; }
    void initializeSdk() override;
    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId) override;
    void dispatchEvents(float realSeconds) override { events_->advance(realSeconds); }

    // What the game has told and asked the network so far.
    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    int initializeCalls() const { return initializeCalls_; }
    int loadsStarted() const { return loads_; }

private:
    enum class Unit { Idle, Loading, Ready, Showing };

    Unit unitState(const std::string& adUnitId) const;
    MaxAdInfo adInfo(const std::string& adUnitId) const { return {adUnitId, "AppLovin"}; }

    Engine& engine_;
    AdSimulation simulation_;
    // Shared so that an advert on the screen can tell whether this network is still there.
    std::shared_ptr<SimulatedEvents> events_ = std::make_shared<SimulatedEvents>();
    std::map<std::string, Unit> units_;
    std::string sdkKey_;
    std::string userId_;
    int initializeCalls_ = 0;
    int loads_ = 0;
};

}  // namespace toval
