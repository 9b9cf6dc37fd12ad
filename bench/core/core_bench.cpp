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

// Each benchmark builds scene JSON as text, loads it into the Engine that a Rig holds, and times
// either the loads or the frames that follow. The Rigs share one class registry, through which a
// scene's component entries reach Ticker. Ticker does one addition a frame, so the 500-object
// frame time is nearly all the engine's own.
class Ticker : public Script {
public:
    int ticks = 0;
    float speed = 1.0f;
    static void describe(ClassBuilder<Ticker>& c) { c.field("ticks", &Ticker::ticks).field("speed", &Ticker::speed); }
    // The cast truncates, so a speed below 1 adds nothing; the 2 that sceneOf writes adds 2 a
    // frame.
    void everyFrame() override { ticks += int(speed); }
};

const ClassRegistry& benchClasses() {
    // Built on the first call and kept until exit, because every Rig's config takes its address.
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
        // Objects stand in rows of 20: number 45 gets x 5 and z 2.
        text += "{\"name\": \"Object" + std::to_string(i) + "\", \"tag\": \"Prop\", \"position\": [" +
                std::to_string(i % 20) + ", 0, " + std::to_string(i / 20) +
                "], \"euler\": [0, 90, 0], \"components\": [{\"class\": \"Ticker\", \"speed\": 2}]}";
    }
    return text + "]}";
}

struct Rig {
    Log log;
    std::unique_ptr<PrefStore> prefs = PrefStore::open(":memory:", DamagedPolicy::Refuse).store;
    // Declared last so that it is destroyed first, while the log and prefs it was given as raw
    // pointers still exist.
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
    // One frame runs untimed, keeping any first-frame work out of the measurement.
    rig.engine->frame(1.0f / 60.0f);
    for (auto _ : state) rig.engine->frame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame500)->Unit(benchmark::kMicrosecond);

// `movers` kites, each going round a path of its own, found by name: the cost should grow with the movers alone.
std::string moversScene(int movers) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < movers; ++i) {
        // This one string names the Path and the MoveOnPath that follows it, pairing each kite
        // with its own route; 200 movers make 400 objects.
        const std::string path = "route" + std::to_string(i);
        if (i) text += ",";
        text += "{\"name\": \"" + path + "\", \"position\": [" + std::to_string(i) +
                ", 0, 0], \"components\": [{\"class\": \"Path\", \"pathName\": \"" + path +
                "\", \"points\": [[0, 0, 0], [0, 5, 0], [5, 5, 0]]}]}, {\"name\": \"Kite" + std::to_string(i) +
                "\", \"components\": [{\"class\": \"MoveOnPath\", \"pathName\": \"" + path +
                "\", \"duration\": 4, \"style\": \"loop\"}]}";
    }
    return text + "]}";
}

void BM_FrameOfMovers(benchmark::State& state) {
    const int movers = int(state.range(0));
    Rig rig;
    if (!rig.engine->loadSceneFromText(moversScene(movers), "movers.json", "movers")) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (auto _ : state) rig.engine->frame(1.0 / 60.0);
    // Inverting the rate gives seconds per mover per frame: 200 movers in a 100 microsecond frame
    // show as 0.5 microseconds.
    state.counters["perMover"] =
        benchmark::Counter(double(movers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// With cost proportional to movers, perMover stays level between the two sizes, except that a
// frame's fixed cost weighs more at 2.
BENCHMARK(BM_FrameOfMovers)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
