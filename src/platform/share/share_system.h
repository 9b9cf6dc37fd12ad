#pragma once
// The ways out of the game for a run: the share sheet, the URL opener and the store pages, for the
// game's scripts to find (engine.system<ShareSystem>()).

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/share/share_sheet.h"
#include "platform/share/url_opener.h"

namespace toval {

class ClassRegistry;
class Settings;

struct StorePages {
    std::string game;       // the game's page in the store
    std::string developer;  // the maker's page in the store
};

class ShareSystem final : public EngineSystem {
public:
    ShareSystem(std::unique_ptr<ShareSheet> sheet, std::unique_ptr<UrlOpener> opener, StorePages pages)
        : sheet_(std::move(sheet)), opener_(std::move(opener)), pages_(std::move(pages)) {}

    ShareSheet& shareSheet() const { return *sheet_; }
    UrlOpener& urlOpener() const { return *opener_; }
    const StorePages& storePages() const { return pages_; }

private:
    std::unique_ptr<ShareSheet> sheet_;
    std::unique_ptr<UrlOpener> opener_;
    StorePages pages_;
};

// The run's share sheet and opener, or null when the run has none (a test without services).
ShareSystem* shareOf(Engine& engine);

// Where links go: the game's log (headless runs, tests, CI) or the system's browser (play).
enum class UrlOpening { Log, Browser };

// The system's share sheet, the chosen URL opener and the store pages of the settings.
void addShareSystem(Engine& engine, const Settings& settings, UrlOpening opening);

// The share panel's component class, which its buttons call by operation name.
void registerShareClasses(ClassRegistry& registry);

}  // namespace toval
