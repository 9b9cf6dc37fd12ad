// One whole frame of a level as the game plays it headless (input, scripts, physics, the frame's systems) with
// its draw list built: the game's own CPU cost per frame, without GL.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/game.h"
#include "platform/app/app.h"
#include "platform/app/scene_drawing.h"
#include "platform/render/draw_list.h"

// Every heap allocation of the process is counted, so that the benchmark can say how many a frame makes.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line: inlined, gcc pairs the malloc and free inside them with the operators and calls them
// mismatched.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace toval {
namespace {

std::unique_ptr<App> openLevel(const std::string& scene, std::string& error) {
    AppOptions options;
    options.scene = scene;
    options.prefsPath = ":memory:";
    auto app = App::create(options, gameClasses(), scene, error);
    if (app && !app->loadFirstScene()) app.reset();
    return app;
}

void BM_LevelFrameWithDrawList(benchmark::State& state, const char* scene) {
    std::string error;
    const auto app = openLevel(scene, error);
    if (!app) {
        state.SkipWithError(("cannot load " + std::string(scene) + ": " + error).c_str());
        return;
    }
    DrawList list;
    for (int i = 0; i < 60; ++i) {
        app->stepFrame();
        buildDrawList(app->engine(), list);
    }
    const long before = allocations.load();
    for (auto _ : state) {
        app->stepFrame();
        buildDrawList(app->engine(), list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = double(list.meshes.size());
    state.counters["allocs/frame"] = double(allocations.load() - before) / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, T7, "T7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, T13, "T13")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, A5, "A5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, L3, "L3")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
