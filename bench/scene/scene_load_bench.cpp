// Loading a level beside what parsing its JSON costs: the level T7 loaded through the game's own scene
// loader (templates expanded, objects built and woken), and nlohmann-json parsing the same bytes the loader
// reads, the scene file and each template it uses once; and the game's own reader beside nlohmann-json on
// those bytes. A process's first load (each in a process of its own, as a start meets it) is set beside
// reading and parsing the files in a process of its own; a load again in the same process finds the
// templates parsed already, so beside the parse of every file it says how little a second load costs.

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "platform/app/app.h"
#include "platform/data/json_file.h"
#include "platform/scene/scene_catalogue.h"
#include "support/ratio_report.h"

namespace toval {
namespace {

constexpr const char* kLevel = "T7";
constexpr const char* kTemplatePrefix = "@template:";

// The templates a scene entry names, as "template" keys or "@template:NAME" references, at any depth.
void templatesNamedIn(const nlohmann::json& value, std::set<std::string>& names) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.starts_with(kTemplatePrefix)) names.insert(text.substr(std::string(kTemplatePrefix).size()));
        return;
    }
    if (value.is_object()) {
        if (const auto found = value.find("template"); found != value.end() && found->is_string())
            names.insert(found->get<std::string>());
    }
    if (value.is_structured())
        for (const auto& child : value) templatesNamedIn(child, names);
}

struct LevelBytes {
    std::string scene;
    std::vector<std::string> templates;  // each file the scene uses, directly or through other templates

    bool read(std::string& error) {
        const SceneCatalogue catalogue(SceneCatalogue::defaultDataFolder());
        DataError problem;
        const auto readFile = [&](const std::string& path, std::string& text) {
            std::optional<std::string> bytes = readDataFile(path, "file", problem);
            if (!bytes) error = problem.message();
            text = bytes.value_or("");
            return bytes.has_value();
        };
        if (!readFile(catalogue.pathOf(kLevel), scene)) return false;
        std::set<std::string> named;
        templatesNamedIn(nlohmann::json::parse(scene, nullptr, true, true), named);
        std::set<std::string> read;
        while (named.size() > read.size()) {
            for (const std::string& name : named) {
                if (read.contains(name)) continue;
                read.insert(name);
                std::string text;
                if (!readFile(catalogue.templatePath(name), text)) return false;
                templatesNamedIn(nlohmann::json::parse(text, nullptr, false, true), named);
                templates.push_back(std::move(text));
                break;
            }
        }
        return true;
    }
};

void loadLevel(benchmark::State& state) {
    AppOptions options;
    options.scene = kLevel;
    options.prefsPath = ":memory:";
    std::string error;
    const std::unique_ptr<App> app = App::create(options, gameClasses(), kLevel, error);
    if (!app) {
        state.SkipWithError(("cannot start the game: " + error).c_str());
        return;
    }
    for (auto _ : state)
        if (!app->engine().loadSceneNow(kLevel)) state.SkipWithError("the level did not load");
}

void parseLevelJson(benchmark::State& state) {
    LevelBytes bytes;
    std::string error;
    if (!bytes.read(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        nlohmann::json scene = nlohmann::json::parse(bytes.scene, nullptr, true, true);
        benchmark::DoNotOptimize(scene);
        for (const std::string& text : bytes.templates) {
            nlohmann::json entry = nlohmann::json::parse(text, nullptr, false, true);
            benchmark::DoNotOptimize(entry);
        }
    }
    state.counters["templates"] = static_cast<double>(bytes.templates.size());
}

// As the loader reads them: each text copied, as the reader keeps its own.
void readLevelJson(benchmark::State& state) {
    LevelBytes bytes;
    std::string error;
    if (!bytes.read(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    DataError problem;
    for (auto _ : state) {
        std::optional<JsonFile> scene = JsonFile::parse(bytes.scene, kLevel, problem);
        benchmark::DoNotOptimize(scene);
        for (const std::string& text : bytes.templates) {
            std::optional<JsonFile> entry = JsonFile::parse(text, "template", problem);
            benchmark::DoNotOptimize(entry);
        }
    }
}

// A process's first load of the level, as a player's start meets it: the template cache empty, nothing of the
// level read before. Each round runs this program again with kLoadOnce (or kParseOnce, the baseline reading and
// parsing the same files), which times only that work and prints the microseconds.
constexpr const char* kLoadOnce = "--load-once";
constexpr const char* kParseOnce = "--parse-once";

int loadOnce() {
    AppOptions options;
    options.scene = kLevel;
    options.prefsPath = ":memory:";
    std::string error;
    const std::unique_ptr<App> app = App::create(options, gameClasses(), kLevel, error);
    if (!app) return 1;
    const auto start = std::chrono::steady_clock::now();
    if (!app->engine().loadSceneNow(kLevel)) return 1;
    std::printf("%.3f\n", std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

int parseOnce() {
    const auto start = std::chrono::steady_clock::now();
    LevelBytes bytes;
    std::string error;
    if (!bytes.read(error)) return 1;
    nlohmann::json scene = nlohmann::json::parse(bytes.scene, nullptr, true, true);
    benchmark::DoNotOptimize(scene);
    for (const std::string& text : bytes.templates) {
        nlohmann::json entry = nlohmann::json::parse(text, nullptr, false, true);
        benchmark::DoNotOptimize(entry);
    }
    std::printf("%.3f\n", std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

// Runs this program with `flag` and takes the microseconds it prints as the round's time.
void inFreshProcess(benchmark::State& state, const char* self, const char* flag) {
    const std::string command = std::string(self) + " " + flag;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        double micros = -1.0;
        if (!child || std::fscanf(child, "%lf", &micros) != 1 || pclose(child) != 0 || micros < 0.0) {
            state.SkipWithError(("cannot run " + command).c_str());
            return;
        }
        state.SetIterationTime(micros / 1e6);
    }
}

}  // namespace
}  // namespace toval

int main(int argc, char** argv) {
    using namespace toval;
    if (argc == 2 && std::string(argv[1]) == kLoadOnce) return loadOnce();
    if (argc == 2 && std::string(argv[1]) == kParseOnce) return parseOnce();
    const char* self = argv[0];
    benchmark::RegisterBenchmark("firstLoadInAProcess",
                                 [self](benchmark::State& state) { inFreshProcess(state, self, kLoadOnce); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(15)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("firstParseInAProcess",
                                 [self](benchmark::State& state) { inFreshProcess(state, self, kParseOnce); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(15)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("loadLevel", loadLevel)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("parseLevelJson", parseLevelJson)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("readLevelJson", readLevelJson)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    return runWithRatios(argc, argv,
                         {{"T7 first load", "firstLoadInAProcess", "firstParseInAProcess"},
                          {"T7 load again", "loadLevel", "parseLevelJson"},
                          {"T7 files read", "readLevelJson", "parseLevelJson"}});
}
