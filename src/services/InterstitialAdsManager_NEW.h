#pragma once
// The advert manager: one per run, kept across scene loads. It starts AdMob and AppLovin MAX on its first
// frame, keeps one AdMob interstitial loading and falls back to MAX when AdMob has no advert. Callers ask
// for an advert through the class-wide handle:
//
//   if (auto* ads = InterstitialAdsManager_NEW::_Interstitial_Ads_Manager.get()) ads->showInterstitial();
//
// Without advert networks in the run (a test scene without services) it does nothing.

#include <memory>
#include <string>

#include "platform/ads/admob.h"
#include "platform/ads/max_sdk.h"
#include "platform/object/script.h"

namespace toval {

class InterstitialAdsManager_NEW : public Script {
public:
    // The one live manager; tests as gone until the first manager is loaded.
    inline static Ref<InterstitialAdsManager_NEW> _Interstitial_Ads_Manager;

    std::shared_ptr<AdMobInterstitial> interstitial;  // of the latest AdMob request
    std::string Admob_interstitialAdId;
    std::string Applovin_adUnitId;

    static void describe(ClassBuilder<InterstitialAdsManager_NEW>& c);
    void loaded() override;
    void firstFrame() override;

    // Shows an AdMob advert if one has loaded, else a ready MAX advert, else requests a new AdMob advert.
    void showInterstitial();

    void HandleOnAdLoaded(AdMobInterstitial& sender, const AdEventArgs& args);
    void HandleOnAdFailedToLoad(AdMobInterstitial& sender, const AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(AdMobInterstitial& sender, const AdEventArgs& args);
    void HandleOnAdClosed(AdMobInterstitial& sender, const AdEventArgs& args);

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                              const MaxAdInfo& adInfo);

private:
    void RequestAdmobInterstitial();
    void Request_Applovin_InterstitialAd();
    void LoadInterstitial();
};

}  // namespace toval
