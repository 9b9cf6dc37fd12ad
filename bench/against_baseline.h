#pragma once
// Times the game's way of doing something against a bare baseline doing the same work, in turn on every
// iteration so that both see the same machine. The benchmark's time is the game's; the counters give the
// baseline's median time and the median of the ratios (game / baseline), so one run prints both.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace toval {

template <typename Ours, typename Baseline>
void timeAgainstBaseline(benchmark::State& state, Ours ours, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> baselineSeconds;
    std::vector<double> ratios;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        baseline();
        const Clock::time_point between = Clock::now();
        ours();
        const Clock::time_point end = Clock::now();
        const double base = std::chrono::duration<double>(between - start).count();
        const double mine = std::chrono::duration<double>(end - between).count();
        state.SetIterationTime(mine);
        baselineSeconds.push_back(base);
        ratios.push_back(mine / std::max(base, 1e-12));
    }
    const auto median = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    if (ratios.empty()) return;
    state.counters["baseline_us"] = 1e6 * median(baselineSeconds);
    state.counters["x_baseline"] = median(ratios);
}

}  // namespace toval
