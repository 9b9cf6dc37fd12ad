#pragma once
// The AppLovin MAX network as the game uses it: SDK key, user id and initialisation, then interstitials
// loaded and shown by ad-unit id. The desktop build simulates it (SimulatedMax); a phone build wraps the
// real SDK behind the same interface.

#include <string>

#include "platform/ads/sdk_event.h"

namespace toval {

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
};

struct MaxErrorInfo {
    int code = 0;
    std::string message;
};

// The interstitial events; each names the ad unit first.
struct MaxInterstitialEvents {
    SdkEvent<const std::string&, const MaxAdInfo&> onAdLoadedEvent;
    SdkEvent<const std::string&, const MaxErrorInfo&> onAdLoadFailedEvent;
    SdkEvent<const std::string&, const MaxAdInfo&> onAdDisplayedEvent;
    SdkEvent<const std::string&, const MaxAdInfo&> onAdClickedEvent;
    SdkEvent<const std::string&, const MaxAdInfo&> onAdHiddenEvent;
    SdkEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> onAdDisplayFailedEvent;
};

class MaxSdk {
public:
    virtual ~MaxSdk() = default;

    // Events come on the main thread, from dispatchEvents.
    SdkEvent<const MaxSdkConfiguration&> onSdkInitializedEvent;
    MaxInterstitialEvents interstitial;

    virtual void setSdkKey(const std::string& sdkKey) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    // Needs the SDK key; onSdkInitializedEvent follows.
    virtual void initializeSdk() = 0;
    // Starts loading an advert of the unit unless one is loading, ready or on screen.
    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    // Shows the unit's ready advert (displayed, later hidden); without one, onAdDisplayFailedEvent.
    virtual void showInterstitial(const std::string& adUnitId) = 0;
    // Delivers the events that are due, on the main thread; `realSeconds` have passed since the last call.
    virtual void dispatchEvents(float realSeconds) = 0;
};

}  // namespace toval
