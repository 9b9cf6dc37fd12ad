/*
 * Builds the engine system through which a run leaves the game, from the system's share sheet, a
 * URL opener and the store pages in the settings, and looks it up again for callers.
 */
#include "platform/share/share_system.h"

#include "platform/object/class_registry.h"
#include "platform/settings/settings.h"
#include "platform/share/share_panel.h"
#include "platform/share/system_os.h"

namespace toval {

ShareSystem* shareOf(Engine& engine) {
    return engine.system<ShareSystem>();
}

void addShareSystem(Engine& engine, const Settings& settings, UrlOpening opening) {
    std::unique_ptr<UrlOpener> opener;
    // Browser alone hands links to the system; otherwise they end up as lines in the log.
    if (opening == UrlOpening::Browser)
        opener = std::make_unique<BrowserUrlOpener>(engine.log());
    else
        opener = std::make_unique<LoggingUrlOpener>(engine.log());
    engine.addSystem(std::make_unique<ShareSystem>(systemShareSheet(engine), std::move(opener),
                                                   StorePages{settings.gamePageUrl(), settings.developerPageUrl()}));
}

void registerShareClasses(ClassRegistry& registry) {
    registry.add<SharePanel>();
}

}  // namespace toval
