#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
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

// Every fixture solved, one after the other: the whole set must take well under a second.
void BM_SolveEveryFixture(benchmark::State& state) {
    std::vector<CubeLayout> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(BenchCubesDirectory())) {
        if (entry.path().extension() == ".cube") {
            layouts.push_back(LoadBenchCube(entry.path()));
        }
    }
    for (auto _ : state) {
        for (const CubeLayout& layout : layouts) {
            benchmark::DoNotOptimize(Solve(layout).par);
        }
    }
    state.counters["cubes"] = static_cast<double>(layouts.size());
}
BENCHMARK(BM_SolveEveryFixture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollover
