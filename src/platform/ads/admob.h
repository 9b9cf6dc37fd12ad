#pragma once
// The AdMob network as the game uses it: initialise the SDK, set the global request configuration, and
// load and show interstitials. The desktop build simulates it (SimulatedAdMob); a phone build wraps the
// real SDK behind the same interface.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/sdk_event.h"

namespace toval {

// An ad request without keywords or extras.
struct AdRequest {};

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

struct InitializationStatus {};
struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
    std::string message;
};

// One interstitial advert of an ad unit; it can be loaded and shown once.
class AdMobInterstitial {
public:
    virtual ~AdMobInterstitial() = default;

    // Events come on the main thread, from AdMob::dispatchEvents; the sender is this interstitial.
    SdkEvent<AdMobInterstitial&, const AdEventArgs&> onAdLoaded;
    SdkEvent<AdMobInterstitial&, const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    SdkEvent<AdMobInterstitial&, const AdEventArgs&> onAdOpening;
    SdkEvent<AdMobInterstitial&, const AdEventArgs&> onAdClosed;

    virtual const std::string& adUnitId() const = 0;
    // Starts loading; the result comes as onAdLoaded or onAdFailedToLoad.
    virtual void loadAd(const AdRequest& request) = 0;
    // True once loaded, until shown.
    virtual bool isLoaded() const = 0;
    // Shows the advert full-screen if it is loaded (onAdOpening, later onAdClosed); else does nothing.
    virtual void show() = 0;
};

class AdMob {
public:
    virtual ~AdMob() = default;

    // `onInitialized` is called once the SDK is up.
    virtual void initialize(std::function<void(const InitializationStatus&)> onInitialized) = 0;
    // A new interstitial for `adUnitId`; the caller holds it, and the SDK holds it while its events are due.
    virtual std::shared_ptr<AdMobInterstitial> createInterstitial(const std::string& adUnitId) = 0;
    // Applies to every request from now on.
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual RequestConfiguration requestConfiguration() const = 0;
    // Delivers the events that are due, on the main thread; `realSeconds` have passed since the last call.
    virtual void dispatchEvents(float realSeconds) = 0;
};

}  // namespace toval
