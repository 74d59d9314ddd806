// A restart after a long play, through the real components: the game time its rewind takes
// (frames) and the wall time of those frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFixtures.h"
#include "Engine/Core/Random.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Simulation/CubeSimulation.h"

namespace rollover {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// `moves` offered rolls on the simulated cube (seeded), never the one that wins nor one that
// slides for ever; a fall is undone at once and not counted.
void PlayLong(CubeSimulation& simulation, const PuzzleModel& model, int moves) {
    PuzzleSession session(model);
    engine::Random random(7);
    for (int made = 0; made < moves;) {
        const std::vector<engine::Int3> rolls = model.OfferedRolls(session.Current());
        if (rolls.empty()) {
            break;
        }
        const engine::Int3 shift =
            rolls[static_cast<std::size_t>(random.Range(0, static_cast<int>(rolls.size())))];
        const RollResult result = model.Apply(session.Current(), shift).result;
        if (result == RollResult::Won || result == RollResult::Endless) {
            continue;
        }
        session.Roll(shift);
        simulation.Roll(shift);
        if (result == RollResult::Fell) {
            session.Undo();
            simulation.Undo();
            continue;
        }
        ++made;
    }
}

// The first argument: 0 restart, 1 the restart undone (its moves played forward again).
void BM_RewindAfter1000Moves(benchmark::State& state) {
    const CubeLayout layout =
        LoadBenchCube(std::filesystem::path(ROLLOVER_BENCH_CONTENT_DIR) / "Cubes" / "3-1.cube");
    const PuzzleModel model(layout);
    double frames = 0.0;
    double wallMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto simulation = std::make_unique<CubeSimulation>(layout);
        PlayLong(*simulation, model, 1000);
        if (state.range(0) == 1) {
            simulation->Restart();
        }
        const double start = simulation->ElapsedTime();
        const auto wallStart = std::chrono::steady_clock::now();
        state.ResumeTiming();
        if (state.range(0) == 1) {
            simulation->Undo();
        } else {
            simulation->Restart();
        }
        state.PauseTiming();
        wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                .count();
        frames = (simulation->ElapsedTime() - start) / kFrameTime;
        simulation.reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 1 ? "3-1, restart undone" : "3-1, restart");
    state.counters["frames"] = frames;
    state.counters["game_s"] = frames * kFrameTime;
    state.counters["wall_ms"] = wallMs;
}
BENCHMARK(BM_RewindAfter1000Moves)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollover
