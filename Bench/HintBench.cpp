#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/Solver.h"

namespace rollover {
namespace {

// The bound the game's hint button searches within (its authored maxStates).
constexpr std::size_t kGameBound = 300'000;

// The content cube whose solve explores the most states: the slowest hint the game can ask for.
const CubeLayout& LargestContentCube() {
    static const CubeLayout largest = [] {
        std::vector<CubeLayout> layouts;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(ROLLOVER_BENCH_CONTENT_DIR) / "Cubes")) {
            if (entry.path().extension() == ".cube") {
                layouts.push_back(LoadBenchCube(entry.path()));
            }
        }
        std::size_t most = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const std::size_t explored = Solve(layouts[i]).statesExplored;
            if (explored > most) {
                most = explored;
                at = i;
            }
        }
        return layouts.at(at);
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

// The same hints a slice at a time, as the game's hint button spreads them over frames (the
// second argument: the work units of a slice). The figure that matters is the longest slice.
void BM_HintSlices(benchmark::State& state) {
    const CubeLayout& layout = state.range(0) == 0 ? LargestContentCube() : LargestBenchCube();
    const PuzzleModel model(layout);
    const auto work = static_cast<std::size_t>(state.range(1));
    SolverOptions options;
    options.maxStates = kGameBound;
    double slowest = 0.0;
    std::size_t slices = 0;
    std::size_t hints = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            HintSearch search(model, RandomPlay(model, 2 + static_cast<int>(seed) * 2, seed),
                              options);
            for (bool done = false; !done; ++slices) {
                const auto start = std::chrono::steady_clock::now();
                done = search.Advance(work);
                slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start)
                                                .count());
            }
            ++hints;
            benchmark::DoNotOptimize(search.Result().undos);
        }
    }
    state.SetLabel(state.range(0) == 0 ? "largest content cube" : "largest.cube");
    state.counters["slowest_slice_ms"] = slowest;
    state.counters["slices_per_hint"] =
        static_cast<double>(slices) / static_cast<double>(std::max<std::size_t>(hints, 1));
}
BENCHMARK(BM_HintSlices)
    ->ArgsProduct({{0, 1}, {1000, 3000}})
    ->ArgNames({"cube", "work"})
    ->Unit(benchmark::kMillisecond);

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
// the second: the moves played), searched as the game's button searches it: its bound, 3000
// units a frame. Reports the frames until it shows and whether it gave up.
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
        for (frames = 1; !search.Advance(3000); ++frames) {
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
