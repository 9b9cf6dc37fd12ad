// A level scene loaded as the game loads it (the file read, templates expanded, objects and components
// built, the old scene freed), against nlohmann-json parsing the same bytes: the scene file and each
// template file it uses, once. Also one whole frame of the densest level, the draw list built.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "against_baseline.h"
#include "app/game.h"
#include "platform/app/app.h"
#include "platform/app/scene_drawing.h"
#include "platform/render/draw_list.h"
#include "platform/scene/scene_catalogue.h"

namespace toval {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The scene's bytes, then those of every template file it names, directly or through other templates.
std::vector<std::string> bytesTheLoaderReads(const std::string& scene) {
    const SceneCatalogue catalogue(SceneCatalogue::defaultDataFolder());
    std::vector<std::string> texts{fileText(catalogue.pathOf(scene))};
    const std::regex named(R"re("template"\s*:\s*"([^"]+)"|"@template:([^"]+)")re");
    std::set<std::string> seen;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string text = texts[i];
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            std::ifstream probe(catalogue.templatePath(name));
            if (probe && seen.insert(name).second) texts.push_back(fileText(catalogue.templatePath(name)));
        }
    }
    return texts;
}

std::unique_ptr<App> openLevel(const std::string& scene, std::string& error) {
    AppOptions options;
    options.scene = scene;
    options.prefsPath = ":memory:";
    auto app = App::create(options, gameClasses(), scene, error);
    if (app && !app->loadFirstScene()) app.reset();
    return app;
}

void BM_LevelLoad(benchmark::State& state, const char* scene) {
    std::string error;
    const auto app = openLevel(scene, error);
    if (!app) {
        state.SkipWithError(("cannot load " + std::string(scene) + ": " + error).c_str());
        return;
    }
    const std::vector<std::string> texts = bytesTheLoaderReads(scene);
    timeAgainstBaseline(
        state, [&] { benchmark::DoNotOptimize(app->engine().loadSceneNow(scene)); },
        [&] {
            for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, true, true));
        });
    state.counters["files"] = double(texts.size());
}
BENCHMARK_CAPTURE(BM_LevelLoad, T7, "T7")->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_LevelLoad, T13, "T13")->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_LevelLoad, archery, "archery")->Unit(benchmark::kMicrosecond)->UseManualTime();

// The game's CPU per frame in a level (scripts, physics, the draw list), without GL.
void BM_LevelFrameWithDrawList(benchmark::State& state, const char* scene) {
    std::string error;
    const auto app = openLevel(scene, error);
    if (!app) {
        state.SkipWithError(("cannot load " + std::string(scene) + ": " + error).c_str());
        return;
    }
    DrawList list;
    for (int i = 0; i < 60; ++i) app->stepFrame();
    for (auto _ : state) {
        app->stepFrame();
        buildDrawList(app->engine(), list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = double(list.meshes.size());
}
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, T7, "T7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithDrawList, T13, "T13")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
