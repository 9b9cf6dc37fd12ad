#pragma once
// The adverts, share and store-page scripts, and the services they reach.

namespace toval {

class ClassRegistry;
class Engine;
class Settings;
enum class UrlOpening;

// InterstitialAdsManager_NEW, shareScript and RateItMoreGameScript, under their own names.
void registerServiceScripts(ClassRegistry& registry);

// The advert networks and the share sheet, URL opener and store pages of a run, from the settings.
void addServiceSystems(Engine& engine, const Settings& settings, UrlOpening opening);

}  // namespace toval
