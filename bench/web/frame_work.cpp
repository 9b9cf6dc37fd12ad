// The game's CPU per frame as the browser build and the desktop build both can run it: level T7 headless, a
// frame (input, scripts, physics, the frame's systems) with its draw list built, timed frame by frame on the
// monotonic clock in batches of 1000 frames (performance.now in the browser, which a page without
// cross-origin isolation reads to 0.1 ms only). Prints the median of the batches and the mean of all frames,
// per frame in microseconds.
//   frame_work [FRAMES] [SCENE]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/app/app.h"
#include "platform/app/scene_drawing.h"
#include "platform/render/draw_list.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    const std::string scene = argc > 2 ? argv[2] : "T7";
    toval::AppOptions options;
    options.scene = scene;
    options.prefsPath = ":memory:";
#ifdef __EMSCRIPTEN__
    options.dataFolder = "/data";
#endif
    std::string error;
    auto app = toval::App::create(options, toval::gameClasses(), scene, error);
    if (!app || !app->loadFirstScene()) {
        std::fprintf(stderr, "error: frame_work: cannot load %s: %s\n", scene.c_str(), error.c_str());
        return 1;
    }
    toval::DrawList list;
    for (int i = 0; i < 60; ++i) {
        app->stepFrame();
        toval::buildDrawList(app->engine(), list);
    }
    constexpr int kBatch = 1000;
    const int batches = std::max(1, frames / kBatch);
    std::vector<double> micros;
    for (int batch = 0; batch < batches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            app->stepFrame();
            toval::buildDrawList(app->engine(), list);
        }
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        micros.push_back(took.count() / kBatch);
    }
    const double mean = std::accumulate(micros.begin(), micros.end(), 0.0) / double(batches);
    std::nth_element(micros.begin(), micros.begin() + batches / 2, micros.end());
    std::printf("frame_work %s: %d frames, %zu meshes, median %.2f us, mean %.2f us\n", scene.c_str(), batches * kBatch,
                list.meshes.size(), micros[static_cast<std::size_t>(batches / 2)], mean);
    return 0;
}
