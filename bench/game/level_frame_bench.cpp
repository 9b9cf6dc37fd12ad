// One whole frame of a level as the game plays it headless (input, scripts, physics, the frame's systems) with
// its draw list built: the game's own CPU cost per frame, without GL.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "bot/level_bot.h"
#include "platform/app/app.h"
#include "platform/app/scene_drawing.h"
#include "platform/render/draw_list.h"
#include "shot/arrow_flight.h"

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
    if (app && !app->loadFirstScene()) {
        error = "scene " + scene + " does not load (its reason is in the game's log)";
        app.reset();
    }
    return app;
}

// The pointer as the level bot left it for one frame.
struct PointerFrame {
    bool down = false;
    bool held = false;
    bool up = false;
    Vec2 position{0.0f};
};

// Lets the level bot play and keeps the pointer of every frame, so that the play can be given again without
// the bot's own thinking (and its allocations) in the frames measured.
class RecordingBot final : public InputDriver {
public:
    explicit RecordingBot(std::vector<PointerFrame>& frames) : bot_(makeLevelBot()), frames_(frames) {}
    void drive(Engine& engine, double runTime) override {
        bot_->drive(engine, runTime);
        const Input& input = engine.input();
        frames_.push_back({input.pointerDown(), input.pointerHeld(), input.pointerUp(), input.pointerPosition()});
    }
    std::optional<std::string> result() const override { return bot_->result(); }

private:
    std::unique_ptr<InputDriver> bot_;
    std::vector<PointerFrame>& frames_;
};

class Replay final : public InputDriver {
public:
    explicit Replay(const std::vector<PointerFrame>& frames) : frames_(frames) {}
    void drive(Engine& engine, double) override {
        if (next_ >= frames_.size()) return;
        const PointerFrame& frame = frames_[next_++];
        Input& input = engine.input();
        if (frame.down) input.pointerPress(frame.position);
        input.pointerMove(frame.position);
        if (frame.up) input.pointerRelease();
    }
    std::optional<std::string> result() const override { return std::nullopt; }
    bool over() const { return next_ >= frames_.size(); }

private:
    const std::vector<PointerFrame>& frames_;
    size_t next_ = 0;
};

// The bot's play of a level, each frame's pointer, to the level's end (or a few minutes).
std::vector<PointerFrame> botPlay(const std::string& scene, std::string& error) {
    constexpr double kLongestPlay = 300.0;
    std::vector<PointerFrame> frames;
    const auto app = openLevel(scene, error);
    if (!app) return frames;
    app->setDriver(std::make_unique<RecordingBot>(frames));
    while (app->runTime() < kLongestPlay && app->stepFrame()) {
    }
    return frames;
}

struct ArrowCount {
    int flying = 0;
    int struck = 0;  // stuck, lying or gone down with what it struck
};
ArrowCount countArrows(Engine& engine) {
    ArrowCount count;
    engine.forEach<ArrowFlight>(
        [&](ArrowFlight& arrow) { ++(arrow.isCollisionOccured ? count.struck : count.flying); });
    return count;
}

// Frames with their draw list after `settling` frames unmeasured: their time, the meshes drawn and the heap
// allocations a frame.
void timeSteadyFrames(benchmark::State& state, App& app, int settling) {
    DrawList list;
    for (int i = 0; i < settling; ++i) {
        app.stepFrame();
        buildDrawList(app.engine(), list);
    }
    const long before = allocations.load();
    for (auto _ : state) {
        app.stepFrame();
        buildDrawList(app.engine(), list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = double(list.meshes.size());
    state.counters["allocs/frame"] = double(allocations.load() - before) / double(state.iterations());
}

void BM_LevelFrameWithDrawList(benchmark::State& state, const char* scene) {
    std::string error;
    const auto app = openLevel(scene, error);
    if (!app) {
        state.SkipWithError(("cannot load " + std::string(scene) + ": " + error).c_str());
        return;
    }
    timeSteadyFrames(state, *app, 60);
}
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, T7, "T7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, T13, "T13")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, A5, "A5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, L3, "L3")->Unit(benchmark::kMicrosecond);

// A level as the bot plays it (aim, draw, shoot, hits), its pointer given again frame by frame: the frame's
// cost over the whole play, and the heap allocations of the level's first frame (where the level gets its
// arrows ready), of the frames that shoot, of the frames where an arrow strikes, and of all the others.
void BM_PlayedLevelFrame(benchmark::State& state, const char* scene) {
    std::string error;
    const std::vector<PointerFrame> play = botPlay(scene, error);
    if (play.empty()) {
        state.SkipWithError(("cannot play " + std::string(scene) + ": " + error).c_str());
        return;
    }
    long frames = 0, shots = 0, hits = 0, other = 0;
    long startAllocations = 0, shotAllocations = 0, hitAllocations = 0, otherAllocations = 0;
    std::unique_ptr<App> app;
    for (auto _ : state) {
        state.PauseTiming();
        app = openLevel(scene, error);
        auto replay = std::make_unique<Replay>(play);
        const Replay& given = *replay;
        app->setDriver(std::move(replay));
        DrawList list;
        ArrowCount before = countArrows(app->engine());
        state.ResumeTiming();
        for (bool first = true; !given.over(); first = false) {
            const long at = allocations.load();
            if (!app->stepFrame()) break;
            buildDrawList(app->engine(), list);
            const long made = allocations.load() - at;
            ++frames;
            const ArrowCount now = countArrows(app->engine());
            if (first) {
                startAllocations += made;
            } else if (now.flying > before.flying) {
                ++shots;
                shotAllocations += made;
            } else if (now.struck > before.struck) {
                ++hits;
                hitAllocations += made;
            } else {
                ++other;
                otherAllocations += made;
            }
            before = now;
        }
    }
    const auto per = [](long count, long of) { return of ? double(count) / double(of) : 0.0; };
    state.counters["frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["shots"] = per(shots, state.iterations());
    state.counters["allocs/start"] = per(startAllocations, state.iterations());
    state.counters["allocs/shot"] = per(shotAllocations, shots);
    state.counters["allocs/hit"] = per(hitAllocations, hits);
    state.counters["allocs/frame"] = per(otherAllocations, other);
}
BENCHMARK_CAPTURE(BM_PlayedLevelFrame, T7, "T7")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PlayedLevelFrame, T13, "T13")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PlayedLevelFrame, A5, "A5")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PlayedLevelFrame, L3, "L3")->Unit(benchmark::kMillisecond)->Iterations(5);

// The practice range after the bot has left `arrows` arrows in it (they stay, as the game defines): a frame
// with its draw list once no arrow flies, which should cost about what the empty range's does.
void BM_RangeWithStuckArrows(benchmark::State& state) {
    const int arrows = int(state.range(0));
    std::string error;
    const auto app = openLevel("archery", error);
    if (!app) {
        state.SkipWithError(("cannot open the range: " + error).c_str());
        return;
    }
    app->setDriver(makeLevelBot());
    while (countArrows(app->engine()).struck < arrows && app->stepFrame()) {
    }
    app->setDriver(nullptr);
    while (countArrows(app->engine()).flying > 0 && app->stepFrame()) {
    }
    timeSteadyFrames(state, *app, 120);
    state.counters["arrows"] = double(countArrows(app->engine()).struck);
}
BENCHMARK(BM_RangeWithStuckArrows)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
