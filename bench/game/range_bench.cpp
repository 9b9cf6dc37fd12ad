// The practice range in a real window, frame by frame: what the game's own thread costs on the CPU (scripts,
// physics, building the draw list, submitting it), how many draw calls and triangles a frame takes, the
// frame time under whatever GL the machine has, and the time from start to the first frame drawn.
// Run it under a display (xvfb-run -a build/release/bench/game/range_bench).

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "app/game.h"
#include "platform/app/app.h"
#include "platform/app/scene_drawing.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace toval {
namespace {

struct Range {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<App> app;
    DrawList list;

    bool open(benchmark::State& state) {
        std::string error;
        window = Window::create(WindowDef{}, error);
        if (window) {
            RendererDef def;
            def.glsl = window->glslTarget();
            renderer = Renderer::create(def, error);
        }
        AppOptions options;
        options.scene = "archery";
        options.prefsPath = ":memory:";
        if (renderer) app = App::create(options, gameClasses(), "archery", error);
        if (!app || !app->loadFirstScene()) {
            state.SkipWithError(("cannot open the range: " + error).c_str());
            return false;
        }
        return true;
    }
    void drawFrame() {
        const glm::ivec2 size = window->drawableSize();
        buildDrawList(app->engine(), list);
        renderer->draw(list, size.x, size.y);
    }
};

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The time given is the CPU time of the game's own thread: scripts, physics, the draw list and the GL calls
// that submit it. With Mesa's software GL that thread also runs the driver's vertex work (a graphics chip's
// share); only the rasterising runs on threads of the driver's own, and is left out.
void BM_RangeGameCpu(benchmark::State& state) {
    Range range;
    if (!range.open(state)) return;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        range.app->engine().frame(1.0f / 60.0f);
        range.drawFrame();
        state.SetIterationTime(threadCpuSeconds() - start);
    }
    state.counters["drawCalls"] = double(range.renderer->stats().drawCalls);
    state.counters["triangles"] = double(range.renderer->stats().triangles);
}
BENCHMARK(BM_RangeGameCpu)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_RangeScriptsAndPhysics(benchmark::State& state) {
    Range range;
    if (!range.open(state)) return;
    for (auto _ : state) range.app->engine().frame(1.0f / 60.0f);
}
BENCHMARK(BM_RangeScriptsAndPhysics)->Unit(benchmark::kMicrosecond);

void BM_RangeBuildDrawList(benchmark::State& state) {
    Range range;
    if (!range.open(state)) return;
    range.app->engine().frame(1.0f / 60.0f);
    for (auto _ : state) buildDrawList(range.app->engine(), range.list);
}
BENCHMARK(BM_RangeBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RangeFrameWithSwap(benchmark::State& state) {
    Range range;
    if (!range.open(state)) return;
    for (auto _ : state) {
        range.app->engine().frame(1.0f / 60.0f);
        range.drawFrame();
        range.window->swap();
    }
}
BENCHMARK(BM_RangeFrameWithSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Range range;
        if (!range.open(state)) return;
        range.app->engine().frame(1.0f / 60.0f);
        range.drawFrame();
        range.window->swap();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
