// A scene file as the loader reads it: its own templates under "templates", the shipped ones from data/.
// Whatever the text, the loader answers with the scene's objects or with errors, and a scene it loads plays
// a few frames with every engine part, as the game would play it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game.h"
#include "platform/app/engine_parts.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene_catalogue.h"

namespace {

// A few frames reach the first-frame steps, physics steps, the every-frame steps, the timed calls and a
// scene load the data asks for; more would spend the fuzzer's time on what these already reached.
constexpr int kFramesPlayed = 4;

struct Game {
    toval::Log log;
    toval::SceneCatalogue catalogue{std::string(TOVAL_SOURCE_DIR) + "/data"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // An engine and a store of its own for each input: what one scene keeps across loads, or writes, must not
    // reach the next.
    toval::PrefOpenResult prefs = toval::PrefStore::open(":memory:", toval::DamagedPolicy::Refuse);
    toval::Engine engine{toval::EngineConfig{
        .registry = &toval::gameClasses(), .scenes = &game.catalogue, .prefs = prefs.store.get(), .log = &game.log}};
    toval::addEngineSystems(engine);
    if (!engine.loadSceneFromText(text, "fuzz.json", "fuzz")) return 0;
    for (int frame = 0; frame < kFramesPlayed; ++frame) {
        engine.input().beginFrame();
        engine.frame(1.0 / 60.0);
    }
    return 0;
}
