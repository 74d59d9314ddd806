#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/Solver.h"

namespace rollover {
namespace {

// The bound the game's hint button searches within and the work it gives the search a frame
// (its authored maxStates and workPerFrame).
constexpr std::size_t kGameBound = 600'000;
constexpr std::size_t kGameWork = 12'000;

// The content cube whose solve explores the most states: the slowest hint the game can ask for.
const CubeLayout& LargestContentCube() {
    static const CubeLayout& largest = []() -> const CubeLayout& {
        const std::vector<NamedCube>& cubes = ContentCubes();
        const auto most = std::max_element(
            cubes.begin(), cubes.end(), [](const NamedCube& a, const NamedCube& b) {
                return Solve(a.layout).statesExplored < Solve(b.layout).statesExplored;
            });
        return most->layout;
    }();
    return largest;
}

// The play after `rolls` random offered rolls from the start (seeded, so every run asks the same),
// as the undo chain a hint is asked on: now first, then each earlier state.
std::vector<PuzzleState> RandomPlay(const PuzzleModel& model, int rolls, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<PuzzleState> chain = {model.InitialState()};
    for (int roll = 0; roll < rolls; ++roll) {
        const std::vector<engine::Int3> offered = model.OfferedRolls(chain.back());
        if (offered.empty()) {
            break;
        }
        const engine::Int3 shift =
            offered[std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(random)];
        const RollOutcome outcome = model.Apply(chain.back(), shift);
        if (outcome.result == RollResult::Invalid) {
            break;
        }
        chain.push_back(outcome.state);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// One hint from each of a few random states (the argument: 0 the largest content cube, 1 the
// largest fixture), within the game's bound (the second argument 1) or the solver's default.
void BM_HintFromRandomStates(benchmark::State& state) {
    const CubeLayout& layout = state.range(0) == 0 ? LargestContentCube() : LargestBenchCube();
    const PuzzleModel model(layout);
    std::vector<std::vector<PuzzleState>> plays;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        plays.push_back(RandomPlay(model, 2 + static_cast<int>(seed) * 2, seed));
    }
    SolverOptions options;
    if (state.range(1) == 1) {
        options.maxStates = kGameBound;
    }
    std::size_t found = 0;
    std::size_t bounded = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        found = 0;
        bounded = 0;
        for (const auto& play : plays) {
            const auto start = std::chrono::steady_clock::now();
            const Hint hint = FindHint(model, play, options);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
            found += hint.move ? 1 : 0;
            bounded += hint.bounded ? 1 : 0;
            benchmark::DoNotOptimize(hint.undos);
        }
    }
    state.SetLabel(state.range(0) == 0 ? "largest content cube" : "largest.cube");
    state.counters["hints"] = static_cast<double>(plays.size());
    state.counters["with_move"] = static_cast<double>(found);
    state.counters["bounded"] = static_cast<double>(bounded);
    state.counters["slowest_ms"] = slowest;
    state.counters["s_per_hint"] = benchmark::Counter(
        static_cast<double>(plays.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintFromRandomStates)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"cube", "game_bound"})
    ->Unit(benchmark::kMillisecond);

// The CPU time this thread has used, in milliseconds: a slice's own cost on a shared machine,
// whatever else runs beside it.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The hints of BM_HintFromRandomStates on one cube a slice at a time, as the game's hint button
// spreads them over frames: its bound, its work a frame. The figure that matters is the longest
// slice, in wall time and in the thread's CPU time (the steadier on a loaded machine).
void HintSlices(benchmark::State& state, const NamedCube& cube) {
    const PuzzleModel model(cube.layout);
    SolverOptions options;
    options.maxStates = kGameBound;
    double slowest = 0.0;
    double slowestCpu = 0.0;
    std::size_t slices = 0;
    std::size_t hints = 0;
    std::size_t bounded = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            HintSearch search(model, RandomPlay(model, 2 + static_cast<int>(seed) * 2, seed),
                              options);
            for (bool done = false; !done; ++slices) {
                const auto start = std::chrono::steady_clock::now();
                const double startCpu = ThreadMilliseconds();
                done = search.Advance(kGameWork);
                slowestCpu = std::max(slowestCpu, ThreadMilliseconds() - startCpu);
                slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start)
                                                .count());
            }
            ++hints;
            bounded += search.Result().bounded ? 1 : 0;
            benchmark::DoNotOptimize(search.Result().undos);
        }
    }
    state.SetLabel(cube.name);
    state.counters["slowest_slice_ms"] = slowest;
    state.counters["slowest_slice_cpu_ms"] = slowestCpu;
    state.counters["slices_per_hint"] =
        static_cast<double>(slices) / static_cast<double>(std::max<std::size_t>(hints, 1));
    state.counters["bounded"] =
        static_cast<double>(bounded) / static_cast<double>(std::max<std::size_t>(hints, 1));
}

// BM_HintSlices/<cube> for every content cube and every fixture.
const bool kHintSlicesRegistered = [] {
    for (const std::vector<NamedCube>* cubes : {&ContentCubes(), &FixtureCubes()}) {
        for (const NamedCube& cube : *cubes) {
            benchmark::RegisterBenchmark(("BM_HintSlices/" + cube.name).c_str(), HintSlices,
                                         std::cref(cube))
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// A long play on a content cube as the game's undo chain holds it: `moves` offered rolls
// (seeded), never the one that wins nor one that slides for ever, each fall undone at once,
// the irreversible fragments taken kept in every state; now first.
std::vector<PuzzleState> LongPlay(const PuzzleModel& model, int moves, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<PuzzleState> chain = {model.InitialState()};
    FieldSet kept;
    for (int move = 0; move < moves; ++move) {
        const std::vector<engine::Int3> offered = model.OfferedRolls(chain.back());
        if (offered.empty()) {
            break;
        }
        const engine::Int3 shift =
            offered[std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(random)];
        const RollOutcome outcome = model.Apply(chain.back(), shift);
        if (outcome.result == RollResult::Won || outcome.result == RollResult::Endless) {
            continue;
        }
        kept = kept | (outcome.state.taken & model.IrreversibleFragments());
        if (outcome.result != RollResult::Fell) {
            chain.push_back(outcome.state);
        }
    }
    for (PuzzleState& state : chain) {
        state.taken = state.taken | kept;
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// One hint after a long play on a content cube (the first argument: its world 9 cube number,
// the second: the moves played), searched as the game's button searches it: its bound, its
// work a frame. Reports the frames until it shows and whether it gave up.
void BM_HintAfterLongPlay(benchmark::State& state) {
    const std::string code = "9-" + std::to_string(state.range(0));
    const CubeLayout layout = LoadBenchCube(std::filesystem::path(ROLLOVER_BENCH_CONTENT_DIR) /
                                            "Cubes" / (code + ".cube"));
    const PuzzleModel model(layout);
    SolverOptions options;
    options.maxStates = kGameBound;
    std::size_t frames = 0;
    bool gaveUp = false;
    int par = 0;
    for (auto _ : state) {
        HintSearch search(model, LongPlay(model, static_cast<int>(state.range(1)), 3), options);
        for (frames = 1; !search.Advance(kGameWork); ++frames) {
        }
        gaveUp = !search.Result().move && search.Result().bounded;
        par = search.Result().par;
    }
    state.SetLabel(code);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["gave_up"] = gaveUp ? 1.0 : 0.0;
    state.counters["par"] = par;
}
BENCHMARK(BM_HintAfterLongPlay)
    ->ArgsProduct({{2, 5}, {0, 30, 1000}})
    ->ArgNames({"cube", "moves"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollover
