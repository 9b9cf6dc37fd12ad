// The engine core's costs: loading a 500-object scene from JSON, one frame of 500 objects with a trivial
// script each, and preference writes and reads through the engine.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/engine_parts.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/object/class_registry.h"
#include "platform/object/script.h"
#include "platform/prefs/pref_store.h"

namespace toval {
namespace {

class Ticker : public Script {
public:
    int ticks = 0;
    float speed = 1.0f;
    static void describe(ClassBuilder<Ticker>& c) { c.field("ticks", &Ticker::ticks).field("speed", &Ticker::speed); }
    void everyFrame() override { ticks += int(speed); }
};

const ClassRegistry& benchClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry classes;
        registerEngineClasses(classes);
        classes.add<Ticker>("Ticker");
        return classes;
    }();
    return registry;
}

std::string sceneOf(int objects) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ",";
        text += "{\"name\": \"Object" + std::to_string(i) + "\", \"tag\": \"Prop\", \"position\": [" +
                std::to_string(i % 20) + ", 0, " + std::to_string(i / 20) +
                "], \"euler\": [0, 90, 0], \"components\": [{\"class\": \"Ticker\", \"speed\": 2}]}";
    }
    return text + "]}";
}

struct Rig {
    Log log;
    std::unique_ptr<PrefStore> prefs = PrefStore::open(":memory:", DamagedPolicy::Refuse).store;
    std::unique_ptr<Engine> engine;
    Rig() {
        EngineConfig config;
        config.registry = &benchClasses();
        config.prefs = prefs.get();
        config.log = &log;
        engine = std::make_unique<Engine>(config);
        addEngineSystems(*engine);
    }
};

void BM_LoadScene500(benchmark::State& state) {
    const std::string text = sceneOf(500);
    Rig rig;
    for (auto _ : state) {
        if (!rig.engine->loadSceneFromText(text, "bench.json", "bench")) state.SkipWithError("scene did not load");
        // Freeing the previous scene is part of the next load; count it once here.
    }
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMillisecond);

void BM_Frame500(benchmark::State& state) {
    Rig rig;
    rig.engine->loadSceneFromText(sceneOf(500), "bench.json", "bench");
    rig.engine->frame(1.0f / 60.0f);
    for (auto _ : state) rig.engine->frame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
