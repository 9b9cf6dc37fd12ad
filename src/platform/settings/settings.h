#pragma once
// The settings of the services outside the game: advert ids, the store pages and how the desktop build
// simulates the advert networks. They come from <data>/settings.json (comments allowed), which a second
// file may override key by key; every value is checked on load.

#include <optional>
#include <string>

namespace toval {

enum class AdFill { Always, Never, FailFirst };

// How a simulated advert network answers loads.
struct AdSimulation {
    AdFill fill = AdFill::Always;
    int count = 0;                  // with FailFirst: how many loads fail before the network fills
    float loadDelaySeconds = 1.5f;  // real seconds from a load to its result

    // Whether the load with this number (1 for the first) fills.
    bool fills(int loadNumber) const;
};

struct AdMobSettings {
    std::string interstitialId;  // "ca-app-pub-" + 16 digits + "/" + 10 digits
    AdSimulation simulation;
};

struct MaxSettings {
    std::string sdkKey;          // 86 of [A-Za-z0-9_-]
    std::string interstitialId;  // 16 hexadecimal digits
    AdSimulation simulation;
};

struct StoreSettings {
    std::string host;       // "play.google.com"
    std::string package;    // the game's application id, "com.toval.archery"
    std::string developer;  // the maker's name as the store lists it, blanks allowed
};

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    AdMobSettings admob;
    MaxSettings max;
    StoreSettings store;

    // The settings file a data folder ships with.
    static std::string defaultsPath(const std::string& dataFolder);
    // Reads a complete settings file. On failure returns nothing and puts every problem, one a line, in
    // `error` ("FILE: ads.admob.interstitialId: expected ca-app-pub-<16 digits>/<10 digits>").
    static std::optional<Settings> load(const std::string& path, std::string& error);
    // Reads the defaults, then the keys that `overridePath` sets (none when it is empty).
    static std::optional<Settings> load(const std::string& defaultsPath, const std::string& overridePath,
                                        std::string& error);

    // https://HOST/store/apps/details?id=PACKAGE
    std::string gamePageUrl() const;
    // https://HOST/store/apps/developer?id=NAME with blanks written as "+"
    std::string developerPageUrl() const;
};

}  // namespace toval
