// The simulate command's cost: a 100-move script on the largest fixture cube (faces of 5 x 5)
// through the real components, and the frame work the puzzle adds over a bare scene with the
// same services, measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "Controls/GameCamera.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Random.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Tweener.h"
#include "Pointing/MouseRaycaster.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Puzzle/PlayerEvents.h"
#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulationScript.h"

namespace rollover {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoves = 100;
constexpr float kFrameTime = 1.0f / 60.0f;

// 100 moves a player could make: rolls the arrows offer and undos, one in four, never the one
// that wins (the cube would leave) nor one that slides for ever. Fixed by its seed.
const std::vector<SimulationCommand>& Script() {
    static const std::vector<SimulationCommand> script = [] {
        const PuzzleModel model(LargestBenchCube());
        PuzzleSession session(model);
        engine::Random random(2024);
        std::vector<SimulationCommand> commands;
        while (commands.size() < kMoves) {
            if (session.CanUndo() && (random.Range(0, 4) == 0 || !session.Current().alive)) {
                PuzzleSession preview = session;
                if (!preview.Undo().won) {
                    session.Undo();
                    commands.emplace_back(UndoCommand{});
                }
                continue;
            }
            const std::vector<engine::Int3> rolls = model.OfferedRolls(session.Current());
            if (rolls.empty()) {
                continue;
            }
            const engine::Int3 shift =
                rolls[static_cast<std::size_t>(random.Range(0, static_cast<int>(rolls.size())))];
            const RollResult result = model.Apply(session.Current(), shift).result;
            if (result == RollResult::Won || result == RollResult::Endless) {
                continue;
            }
            session.Roll(shift);
            commands.emplace_back(RollCommand{shift});
        }
        return commands;
    }();
    return script;
}

// The simulation's scene without its cube: the same services, made the same way, with sounds
// going to a recording back end and frames stepped by the same loop. The baseline of the frame
// cost, so that the difference is what the cube's components add.
struct BareScene {
    engine::RecordingAudioBackend audio;
    engine::ScopedAudioBackend installedAudio{audio};
    engine::ScopedPlatform platform;
    engine::Scene scene{"Bare"};
    engine::FrameLoop loop{scene};

    BareScene() {
        scene.CreateObject("Tweener").AddComponent<Tweener>();
        scene.CreateObject("Mouse Raycaster").AddComponent<MouseRaycaster>();
        scene.CreateObject("Camera").AddComponent<engine::Camera>();
        scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
        scene.CreateObject("Game Manager")
            .AddComponent<GameManager>()
            .StateProvider()
            .SetState(GameState::PLAYING);
        scene.CreateObject("Input Events").AddComponent<InputEvents>();
        scene.CreateObject("Player Events").AddComponent<PlayerEvents>();
        scene.CreateObject("Cube Manager")
            .AddComponent<CubeManager>()
            .StateProvider()
            .SetState(CubeState::PRESENT);
        engine::GameObject& sfx = scene.CreateObject("SFX Player");
        sfx.AddComponent<engine::AudioSource>();
        sfx.AddComponent<SfxPlayer>();
        engine::GameObject& camera = scene.CreateObject("Game Camera");
        camera.AddComponent<GameCamera>();
        const engine::Rotation orbit = engine::Rotation::Euler(-45.0f, -225.0f, 0.0f);
        camera.transform().SetPosition(orbit * engine::Float3{0.0f, 0.0f, 10.0f});
        camera.transform().LookAt(engine::Float3::Zero());
    }

    void RunFrame() { loop.Step(kFrameTime); }
};

void RunScript(CubeSimulation& simulation) {
    for (const SimulationCommand& command : Script()) {
        RunSimulationCommand(command, simulation);
    }
}

// Wall time of the whole script, from a present cube to the end of the last move.
void BM_Simulate100Moves(benchmark::State& state) {
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto simulation = std::make_unique<CubeSimulation>(LargestBenchCube());
        const double start = simulation->ElapsedTime();
        state.ResumeTiming();
        RunScript(*simulation);
        state.PauseTiming();
        frames +=
            static_cast<std::uint64_t>((simulation->ElapsedTime() - start) / kFrameTime + 0.5);
        simulation.reset();
        state.ResumeTiming();
    }
    state.counters["moves"] = kMoves;
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Simulate100Moves)->Unit(benchmark::kMillisecond);

// Frames of the script against as many frames of the bare scene, alternating in each
// iteration so that both see the same machine: the puzzle's share of a frame.
void BM_PuzzleFrameOverBare(benchmark::State& state) {
    double puzzleSeconds = 0;
    double bareSeconds = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto simulation = std::make_unique<CubeSimulation>(LargestBenchCube());
        const double start = simulation->ElapsedTime();
        const auto t0 = Clock::now();
        RunScript(*simulation);
        const auto t1 = Clock::now();
        const auto count = static_cast<int>((simulation->ElapsedTime() - start) / kFrameTime + 0.5);
        simulation.reset();

        BareScene bare;
        const auto t2 = Clock::now();
        for (int i = 0; i < count; ++i) {
            bare.RunFrame();
        }
        const auto t3 = Clock::now();
        state.ResumeTiming();

        puzzleSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t3 - t2).count();
        frames += count;
    }
    const double puzzleMicros = puzzleSeconds / frames * 1e6;
    const double bareMicros = bareSeconds / frames * 1e6;
    state.counters["puzzle_us_per_frame"] = puzzleMicros;
    state.counters["bare_us_per_frame"] = bareMicros;
    state.counters["puzzle_extra_us_per_frame"] = puzzleMicros - bareMicros;
    state.counters["puzzle_over_bare"] = puzzleMicros / bareMicros;
}
BENCHMARK(BM_PuzzleFrameOverBare)->Unit(benchmark::kMillisecond)->Iterations(20);

// A present cube that nobody touches: sparks rise, fragments spin.
void BM_PresentCubeIdleFrame(benchmark::State& state) {
    CubeSimulation simulation(LargestBenchCube());
    for (auto _ : state) {
        simulation.RunFrame();
    }
}
BENCHMARK(BM_PresentCubeIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSceneFrame(benchmark::State& state) {
    BareScene bare;
    for (auto _ : state) {
        bare.RunFrame();
    }
}
BENCHMARK(BM_BareSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rollover
