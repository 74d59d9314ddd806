#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchFixtures.h"
#include "Puzzle/Model/PuzzleState.h"
#include "Puzzle/Model/Solver.h"

namespace rollover {
namespace {

// Solving the largest fixture (faces of 5 x 5, five fragments, five vanish tiles).
void BM_SolveLargest(benchmark::State& state) {
    const CubeLayout& layout = LargestBenchCube();
    std::size_t explored = 0;
    for (auto _ : state) {
        const SolverResult result = Solve(layout);
        explored = result.statesExplored;
        benchmark::DoNotOptimize(result.par);
    }
    state.counters["states"] = static_cast<double>(explored);
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(explored) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveLargest)->Unit(benchmark::kMillisecond);

// Baseline in the same run: as many distinct puzzle states put into a std::unordered_set as
// the solver explores on the largest fixture, with no rules at all.
void BM_BaselineStateSet(benchmark::State& state) {
    const std::size_t count = Solve(LargestBenchCube()).statesExplored;
    std::vector<PuzzleState> states(count);
    for (std::size_t i = 0; i < count; ++i) {
        states[i].playerField = static_cast<int>(i % 150);
        for (int bit = 0; bit < 20; ++bit) {
            if (((i / 150) >> bit) & 1) {
                states[i].vanished.Insert(bit);
            }
        }
    }
    for (auto _ : state) {
        std::unordered_set<PuzzleState> seen;
        for (const PuzzleState& s : states) {
            seen.insert(s);
        }
        benchmark::DoNotOptimize(seen.size());
    }
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BaselineStateSet)->Unit(benchmark::kMillisecond);

// Every cube of a set solved, one after the other; labelled with the slowest cube and its
// share of the whole.
void SolveEvery(benchmark::State& state, const std::vector<NamedCube>& cubes) {
    std::vector<double> seconds(cubes.size(), 0.0);
    std::size_t explored = 0;
    for (auto _ : state) {
        explored = 0;
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const SolverResult result = Solve(cubes[i].layout);
            seconds[i] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            explored += result.statesExplored;
            benchmark::DoNotOptimize(result.par);
        }
    }
    const auto slowest = std::max_element(seconds.begin(), seconds.end());
    double total = 0.0;
    for (const double s : seconds) {
        total += s;
    }
    if (slowest != seconds.end() && total > 0.0) {
        const auto at = static_cast<std::size_t>(slowest - seconds.begin());
        state.SetLabel("slowest " + cubes[at].name + ", " +
                       std::to_string(static_cast<int>(100.0 * *slowest / total)) + "%");
    }
    state.counters["cubes"] = static_cast<double>(cubes.size());
    state.counters["states"] = static_cast<double>(explored);
}

// The whole set must take well under a second.
void BM_SolveEveryFixture(benchmark::State& state) {
    SolveEvery(state, FixtureCubes());
}
BENCHMARK(BM_SolveEveryFixture)->Unit(benchmark::kMillisecond);

// The game's cubes, all of them.
void BM_SolveEveryContentCube(benchmark::State& state) {
    SolveEvery(state, ContentCubes());
}
BENCHMARK(BM_SolveEveryContentCube)->Unit(benchmark::kMillisecond);

// One content cube solved, for finding the cubes that dominate the whole set.
void SolveOne(benchmark::State& state, const NamedCube& cube) {
    std::size_t explored = 0;
    for (auto _ : state) {
        const SolverResult result = Solve(cube.layout);
        explored = result.statesExplored;
        benchmark::DoNotOptimize(result.par);
    }
    state.counters["states"] = static_cast<double>(explored);
}

// BM_SolveCube/<code> for every content cube.
const bool kSolveCubeRegistered = [] {
    for (const NamedCube& cube : ContentCubes()) {
        benchmark::RegisterBenchmark(("BM_SolveCube/" + cube.name).c_str(), SolveOne,
                                     std::cref(cube))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace rollover
