/*
 * Keeps an interstitial advert ready from one of two networks and shows it on request. The first
 * frame starts both networks and asks AdMob for an advert; only when AdMob reports a failed load
 * is MAX asked for one. From then on the event handlers drive the reloading: a closed AdMob advert
 * leads to a new AdMob request, and a hidden or undisplayable MAX advert leads to a new MAX load.
 * The handlers are subscribed through toManager, so an event that arrives after the manager is
 * gone does nothing. Each step looks the advert system up again and returns quietly when there is
 * none.
 */
#include "services/InterstitialAdsManager_NEW.h"

#include "platform/ads/ads_system.h"
#include "platform/object/class_registry.h"

namespace toval {

namespace {

using Manager = InterstitialAdsManager_NEW;

constexpr const char* kMaxUserId = "USER_ID";

// The networks may still have events for a manager that is gone; they reach it only while it is live.
template <typename... Args>
auto toManager(Manager* manager, void (Manager::*handler)(Args...)) {
    return [self = Ref<Manager>(manager), handler](Args... args) {
        if (Manager* live = self.get()) (live->*handler)(args...);
    };
}

}  // namespace

void InterstitialAdsManager_NEW::describe(ClassBuilder<InterstitialAdsManager_NEW>& c) {
    c.op("showInterstitial", &Manager::showInterstitial).classField(&_Interstitial_Ads_Manager);
}

TOVAL_SCRIPT(InterstitialAdsManager_NEW);

void InterstitialAdsManager_NEW::loaded() {
    // A scene that carries its own copy of the manager meets the live one here, and the newcomer
    // removes its whole scene object, so the first manager keeps its adverts and subscriptions.
    if (_Interstitial_Ads_Manager) {
        destroy(&sceneObject());
        return;
    }
    engine().keepAcrossLoads(&sceneObject());
    _Interstitial_Ads_Manager = this;
    // Read here so that the unit id is in place before the first frame and before any caller can
    // reach a MAX call through the handle.
    if (AdsSystem* ads = adsOf(engine())) Applovin_adUnitId = ads->ids().maxInterstitialId;
}

void InterstitialAdsManager_NEW::firstFrame() {
    AdsSystem* ads = adsOf(engine());
    if (!ads) return;
    Admob_interstitialAdId = ads->ids().admobInterstitialId;
    // Nothing waits for either network's initialisation callback, which is why both are empty; the
    // first AdMob request goes out at the end of this same method.
    ads->admob().initialize([](const InitializationStatus&) {});
    MaxSdk& max = ads->max();
    max.onSdkInitializedEvent.subscribe(this, [](const MaxSdkConfiguration&) {});
    // The key and the user id have to be set before initializeSdk, which uses them.
    max.setSdkKey(ads->ids().maxSdkKey);
    max.setUserId(kMaxUserId);
    max.initializeSdk();
    RequestAdmobInterstitial();
}

// The order of the tests is the order of preference. When neither network is ready this call shows
// nothing: it only starts a new AdMob request, which a later call can profit from.
void InterstitialAdsManager_NEW::showInterstitial() {
    AdsSystem* ads = adsOf(engine());
    if (!ads) return;
    if (interstitial && interstitial->isLoaded())
        interstitial->show();
    else if (ads->max().isInterstitialReady(Applovin_adUnitId))
        ads->max().showInterstitial(Applovin_adUnitId);
    else
        RequestAdmobInterstitial();
}

// Replaces the held advert with a fresh one, so the previous object is released here unless
// someone else shares it. The handlers are attached before loadAd so that no result of the load
// can be missed.
void InterstitialAdsManager_NEW::RequestAdmobInterstitial() {
    AdsSystem* ads = adsOf(engine());
    if (!ads) return;
    interstitial = ads->admob().createInterstitial(Admob_interstitialAdId);
    interstitial->onAdLoaded.subscribe(this, toManager(this, &Manager::HandleOnAdLoaded));
    interstitial->onAdFailedToLoad.subscribe(this, toManager(this, &Manager::HandleOnAdFailedToLoad));
    interstitial->onAdOpening.subscribe(this, toManager(this, &Manager::HandleOnAdOpened));
    interstitial->onAdClosed.subscribe(this, toManager(this, &Manager::HandleOnAdClosed));
    RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = TagForChildDirectedTreatment::True;
    // The child-directed tag is set before loadAd so that it already applies to this request.
    ads->admob().setRequestConfiguration(configuration);
    interstitial->loadAd(AdRequest{});
}

// Entered only after a failed AdMob load. Subscribing comes before LoadInterstitial for the same
// reason as with AdMob: the outcome must find its handlers attached.
void InterstitialAdsManager_NEW::Request_Applovin_InterstitialAd() {
    AdsSystem* ads = adsOf(engine());
    if (!ads) return;
    MaxInterstitialEvents& events = ads->max().interstitial;
    events.onAdLoadedEvent.subscribe(this, toManager(this, &Manager::OnInterstitialLoadedEvent));
    events.onAdLoadFailedEvent.subscribe(this, toManager(this, &Manager::OnInterstitialLoadFailedEvent));
    events.onAdDisplayedEvent.subscribe(this, toManager(this, &Manager::OnInterstitialDisplayedEvent));
    events.onAdClickedEvent.subscribe(this, toManager(this, &Manager::OnInterstitialClickedEvent));
    events.onAdHiddenEvent.subscribe(this, toManager(this, &Manager::OnInterstitialHiddenEvent));
    events.onAdDisplayFailedEvent.subscribe(this, toManager(this, &Manager::OnInterstitialAdFailedToDisplayEvent));
    LoadInterstitial();
}

void InterstitialAdsManager_NEW::LoadInterstitial() {
    if (AdsSystem* ads = adsOf(engine())) ads->max().loadInterstitial(Applovin_adUnitId);
}

void InterstitialAdsManager_NEW::HandleOnAdLoaded(AdMobInterstitial&, const AdEventArgs&) {
    log("HandleAdLoaded event received");
}

// AdMob is not retried here. MAX takes over, and AdMob is asked again once showInterstitial finds
// neither network ready.
void InterstitialAdsManager_NEW::HandleOnAdFailedToLoad(AdMobInterstitial&, const AdFailedToLoadEventArgs&) {
    Request_Applovin_InterstitialAd();
}

void InterstitialAdsManager_NEW::HandleOnAdOpened(AdMobInterstitial&, const AdEventArgs&) {
    log("HandleAdOpened event received");
}

void InterstitialAdsManager_NEW::HandleOnAdClosed(AdMobInterstitial&, const AdEventArgs&) {
    log("HandleAdClosed event received");
    // An AdMob interstitial can be shown only once, so a closed one needs a successor for the next
    // call.
    RequestAdmobInterstitial();
}

void InterstitialAdsManager_NEW::OnInterstitialLoadedEvent(const std::string&, const MaxAdInfo&) {}

// A failed MAX load is not repeated from here; the next showInterstitial that finds nothing ready
// starts again with AdMob.
void InterstitialAdsManager_NEW::OnInterstitialLoadFailedEvent(const std::string&, const MaxErrorInfo&) {}

void InterstitialAdsManager_NEW::OnInterstitialDisplayedEvent(const std::string&, const MaxAdInfo&) {}

void InterstitialAdsManager_NEW::OnInterstitialClickedEvent(const std::string&, const MaxAdInfo&) {}

// The advert has been used up once it is hidden, so the next one is loaded at once.
void InterstitialAdsManager_NEW::OnInterstitialHiddenEvent(const std::string&, const MaxAdInfo&) {
    LoadInterstitial();
}

// An advert that could not be displayed is replaced in the same way as one that was seen.
void InterstitialAdsManager_NEW::OnInterstitialAdFailedToDisplayEvent(const std::string&, const MaxErrorInfo&,
                                                                      const MaxAdInfo&) {
    LoadInterstitial();
}

}  // namespace toval
