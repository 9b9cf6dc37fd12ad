#pragma once
// The services the adverts, share and store-page scripts reach.

namespace toval {

class Engine;
class Settings;
enum class UrlOpening;

// The advert networks and the share sheet, URL opener and store pages of a run, from the settings.
void addServiceSystems(Engine& engine, const Settings& settings, UrlOpening opening);

}  // namespace toval
