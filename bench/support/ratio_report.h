#pragma once
// A benchmark binary that times the game's way beside a baseline prints, after the usual table, each pair's
// medians and their ratio, so that one run gives all three.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace toval {

struct RatioPair {
    std::string label;
    std::string game;  // benchmark names
    std::string baseline;
};

// Prints the runs as usual and keeps the median (or the only) real time of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
            medians_[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                    benchmark::GetTimeUnitString(run.time_unit)};
        }
    }

    void printRatios(const std::vector<RatioPair>& pairs) const {
        std::printf("\n%-16s %14s %14s %8s\n", "", "game", "baseline", "ratio");
        for (const RatioPair& pair : pairs) {
            const auto game = medians_.find(pair.game);
            const auto baseline = medians_.find(pair.baseline);
            if (game == medians_.end() || baseline == medians_.end()) continue;
            std::printf("%-16s %11.2f %-2s %11.2f %-2s %7.2fx\n", pair.label.c_str(), game->second.time,
                        game->second.unit, baseline->second.time, baseline->second.unit,
                        game->second.time / baseline->second.time);
        }
    }

private:
    struct Median {
        double time;
        const char* unit;
    };
    std::map<std::string, Median> medians_;
};

// Runs the registered benchmarks as the command line asks and prints the ratios of `pairs`.
inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace toval
