// The whole-process figures, each run in turn with its baseline so that both meet the same load: start to
// the first frame in a window and the peak memory there beside bare_window, and the headless runs (one
// frame; the level bot playing a level) beside the goals they have no baseline for. Medians of the runs, by
// the operating system's accounting of each finished process. Needs a display for the window figures
// (xvfb-run -a build/release/bench/window/process_bench [runs]); without one it gives the headless ones.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Run {
    double wall = 0.0;  // seconds
    double cpu = 0.0;   // seconds, user and system
    double peakMb = 0.0;
    bool ok = false;
};

// Runs `args` to its end with its output thrown away. A cold run starts with empty caches: the driver's shader
// cache and every other cache under XDG_CACHE_HOME in a new folder, gone again after the run.
Run runProcess(const std::vector<std::string>& args, bool cold = false) {
    std::fflush(stdout);
    std::string cache = "/tmp/toval-cold-cache-XXXXXX";
    if (cold && !mkdtemp(cache.data())) {
        std::fprintf(stderr, "cannot make a cache folder in /tmp\n");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (cold) {
            setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
        }
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (cold) std::filesystem::remove_all(cache);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Medians {
    double wall, cpu, peakMb;
};

Medians medians(const std::vector<Run>& runs) {
    std::vector<double> wall, cpu, peak;
    for (const Run& run : runs) {
        wall.push_back(run.wall);
        cpu.push_back(run.cpu);
        peak.push_back(run.peakMb);
    }
    return {median(wall), median(cpu), median(peak)};
}

// Runs each command `runs` times in turn (A B A B ...) after one run each to warm the caches (cold runs: the
// files they read).
std::vector<std::vector<Run>> inTurn(const std::vector<std::vector<std::string>>& commands, int runs,
                                     bool cold = false) {
    std::vector<std::vector<Run>> all(commands.size());
    for (const auto& command : commands) runProcess(command, cold);
    for (int i = 0; i < runs; ++i) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const Run run = runProcess(commands[c], cold);
            if (!run.ok) {
                std::fprintf(stderr, "%s did not end well\n", commands[c][0].c_str());
                std::exit(1);
            }
            all[c].push_back(run);
        }
    }
    return all;
}

// The first two seconds of T7 in a window, each run's longest frame interval beside its median one. The first
// interval is the first frame's own, counted in the start to it.
void worstFrames(const std::string& game, const std::string& dump, int runs) {
    std::vector<double> worst, typical;
    for (int i = 0; i < runs; ++i) {
        if (!runProcess({game, "--prefs", ":memory:", "--scene", "T7", "--seconds", "2", "--dump", dump}).ok) {
            std::fprintf(stderr, "the window run did not end well\n");
            std::exit(1);
        }
        std::ifstream file(dump);
        auto intervals = nlohmann::json::parse(file).at("frameIntervals").get<std::vector<double>>();
        intervals.erase(intervals.begin());
        worst.push_back(*std::max_element(intervals.begin(), intervals.end()));
        typical.push_back(median(intervals));
    }
    std::printf("%-40s %13.1f ms %10.1f ms med %10.2fx\n", "worst frame interval, first 2 s (T7)", median(worst) * 1e3,
                median(typical) * 1e3, median(worst) / median(typical));
}

// Frames a second in a window (T7): a run of many frames beside a run of one, the start taken out.
void framesASecond(const std::string& game, int runs) {
    constexpr int kFrames = 301;
    const auto both = inTurn({{game, "--prefs", ":memory:", "--scene", "T7", "--frames", std::to_string(kFrames)},
                              {game, "--prefs", ":memory:", "--scene", "T7", "--frames", "1"}},
                             runs);
    const double seconds = medians(both[0]).wall - medians(both[1]).wall;
    std::printf("%-40s %16.1f %16s %12s\n", "frames a second in a window (T7)", double(kFrames - 1) / seconds, "", "");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string game = TOVAL_GAME_BINARY;
    const std::string bare = (std::filesystem::path(argv[0]).parent_path() / "bare_window").string();
    const std::string dump = "/tmp/toval-process-bench-" + std::to_string(getpid()) + ".json";

    std::printf("%-40s %16s %16s %12s\n", "", "game", "baseline", "ratio");
    if (std::getenv("DISPLAY")) {
        // The one start there is: the art the build painted, read as any data file.
        const auto window = inTurn({{game, "--scene", "T7", "--frames", "1"}, {bare}}, runs);
        const Medians a = medians(window[0]);
        const Medians b = medians(window[1]);
        std::printf("%-40s %14.3f s %14.3f s %11.2fx\n", "start to first frame in a window (T7), wall", a.wall, b.wall,
                    a.wall / b.wall);
        std::printf("%-40s %13.1f MB %13.1f MB %+10.1f MB\n", "peak memory in a window", a.peakMb, b.peakMb,
                    a.peakMb - b.peakMb);
        const auto cold = inTurn({{game, "--scene", "T7", "--frames", "1"}, {bare}}, runs, true);
        const Medians coldGame = medians(cold[0]);
        const Medians coldBare = medians(cold[1]);
        std::printf("%-40s %14.3f s %14.3f s %11.2fx\n", "cold start (empty caches), wall", coldGame.wall,
                    coldBare.wall, coldGame.wall / coldBare.wall);
        worstFrames(game, dump, runs);
        framesASecond(game, runs);
    }
    const auto headless = inTurn({{game, "--headless", "--scene", "T7", "--frames", "1"}}, runs);
    const Medians one = medians(headless[0]);
    std::printf("%-40s %13.1f ms %16s %12s\n", "headless run of one frame (T7), wall", one.wall * 1e3, "goal 8 ms", "");
    for (const char* level : {"T7", "T13", "A5", "L3"}) {
        const auto bot = inTurn({{game, "--headless", "--scene", level, "--autoplay", "--dump", dump}}, runs);
        std::ifstream file(dump);
        const nlohmann::json summary = nlohmann::json::parse(file);
        const double played = summary.at("frame").get<double>() / 60.0;
        const Medians m = medians(bot[0]);
        char label[64];
        std::snprintf(label, sizeof label, "level bot %s, %.1f s of play, CPU", level, played);
        std::printf("%-40s %13.1f ms %16s %10.0fx\n", label, m.cpu * 1e3, "goal 1,500x", played / m.cpu);
    }
    std::filesystem::remove(dump);
    return 0;
}
