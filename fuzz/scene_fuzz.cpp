// A scene file as the loader reads it: its own templates under "templates", the shipped ones from data/.
// Whatever the text, the loader answers with the scene's objects or with errors.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/scene/scene_loader.h"

namespace {

struct Game {
    toval::Log log;
    toval::PrefOpenResult prefs = toval::PrefStore::open(":memory:", toval::DamagedPolicy::Refuse);
    toval::SceneCatalogue catalogue{std::string(TOVAL_SOURCE_DIR) + "/data"};
    toval::Engine engine{toval::EngineConfig{
        .registry = &toval::gameClasses(), .scenes = &catalogue, .prefs = prefs.store.get(), .log = &log}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    const std::string text(reinterpret_cast<const char*>(data), size);
    toval::buildScene(game.engine, text, "fuzz.json");
    return 0;
}
