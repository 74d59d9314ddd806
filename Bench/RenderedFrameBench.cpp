// A whole frame of the real game in play, drawn: the content's main scene with its HUD and
// menus on the largest content cube at the phone reference (1080 x 1920), its logic stepped as
// the front ends step it and then rendered offscreen by the game's renderer (blur and UI passes
// included), idle and with the user orbiting the camera. Counts the C++ heap allocations of
// each half of the frame (the GL driver's own use of malloc is not counted) and what each half
// costs; the render half ends with glFinish, so its time is the GPU's too.
//
// Every frame is followed by the floor program's (FloorFrame: the same boxes and a sky, cleared
// and resolved, nothing more) so that the two times come from the same moments of a loaded
// machine: `render_us` beside `floor_us`, and `over_floor` their ratio. The dialogue rows hold
// the dialogue panel over the orbiting frame, its blur on; their argument is the samples asked
// for (-1: what the device is given by default, 4: a GPU's). On Mesa, as the figures are taken:
//
//   cd build/release/Bench && LP_NUM_THREADS=15 ./rollover-bench --benchmark_filter=RenderedFrame

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "AllocationCounter.h"
#include "Controls/GameCamera.h"
#include "Engine/Render/Device/Gl.h"
#include "Engine/Render/MeshCatalogue.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "FloorFrame.h"
#include "Motion/Transparency.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/PlayingGame.h"

namespace rollover {
namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kContent = std::filesystem::path(ROLLOVER_BENCH_CONTENT_DIR);
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// The bottom left corner: neither a widget nor the cube, so a drag there orbits the camera.
constexpr engine::Float2 kOrbitPoint{20.0f, 20.0f};
// Multisampling as the device is given it by default.
constexpr int kDeviceSamples = engine::RendererSettings::kByDevice;

const GameCamera* FindGameCamera(const engine::Scene& scene) {
    for (const engine::GameObject* root : scene.RootObjects()) {
        if (const GameCamera* found = root->GetComponentInChildren<GameCamera>()) {
            return found;
        }
    }
    return nullptr;
}

enum class Motion { IDLE, ORBITING };
enum class Panel { NONE, DIALOGUE };

// The dialogue panel as a dialogue shows it (the camera holds still in a dialogue, so the
// orbiting frames show it over play): its backdrop and card over the blurred frame.
engine::GameObject* FindEvenInactive(engine::GameObject& object, std::string_view name) {
    if (object.name() == name) {
        return &object;
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (engine::GameObject* found = FindEvenInactive(child->gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

void ShowDialoguePanel(engine::Scene& scene) {
    engine::GameObject* panel = nullptr;
    scene.ForEachRoot([&panel](engine::GameObject& root) {
        panel = panel ? panel : FindEvenInactive(root, "Dialogue Panel");
    });
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(true);
    if (Transparency* transparency = panel->GetComponent<Transparency>()) {
        transparency->SetAlpha(1.0f);
    }
}

void RenderedFrames(benchmark::State& state, Motion motion, Panel shown, int samples) {
    std::string problem;
    auto capturer = headless::FrameCapturer::Create(kContent, kWidth, kHeight, problem, samples);
    if (!capturer) {
        state.SkipWithError(("no offscreen OpenGL ES context: " + problem).c_str());
        return;
    }
    headless::PlayingGame game(kContent, kWidth, kHeight, "9-5");
    game.RunUntilArrowsShown();
    game.RunFrames(240);  // the cube at rest, the sparks under way
    engine::Scene& scene = game.scene();
    if (shown == Panel::DIALOGUE) {
        ShowDialoguePanel(scene);
    }
    engine::Renderer& renderer = capturer->renderer();
    capturer->Render(scene);  // meshes, atlases and targets made
    bench::FloorFrame floor(
        engine::MeshCatalogue::Load(headless::FrameCapturer::MeshFile(kContent)));
    floor.Draw(scene, kWidth, kHeight, renderer.samples());
    glFinish();
    const GameCamera* camera = FindGameCamera(scene);
    const float yawBefore = camera ? camera->yRot : 0.0f;
    engine::Input& input = game.platform().input();

    std::uint64_t logicAllocations = 0;
    std::uint64_t renderAllocations = 0;
    std::uint64_t allocatingFrames = 0;
    double logicSeconds = 0.0;
    double renderSeconds = 0.0;
    double floorSeconds = 0.0;
    int frame = 0;
    for (auto _ : state) {
        const std::uint64_t start = bench::AllocationCount();
        const auto logicStart = Clock::now();
        if (motion == Motion::ORBITING) {
            if (!input.GetMouseButton()) {
                input.PointerDown(kOrbitPoint);
            }
            ++frame;
            input.AddPointerMotion({0.01f, 0.004f * std::sin(static_cast<float>(frame) * 0.05f)});
        }
        game.RunFrames(1);
        const std::uint64_t afterLogic = bench::AllocationCount();
        const auto renderStart = Clock::now();
        renderer.Render(scene, kWidth, kHeight, 0);
        glFinish();
        const auto renderEnd = Clock::now();
        const std::uint64_t afterRender = bench::AllocationCount();
        floor.Draw(scene, kWidth, kHeight, renderer.samples());
        glFinish();
        const auto floorEnd = Clock::now();
        logicSeconds += std::chrono::duration<double>(renderStart - logicStart).count();
        renderSeconds += std::chrono::duration<double>(renderEnd - renderStart).count();
        floorSeconds += std::chrono::duration<double>(floorEnd - renderEnd).count();
        logicAllocations += afterLogic - start;
        renderAllocations += afterRender - afterLogic;
        allocatingFrames += afterRender != start ? 1 : 0;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(logicAllocations + renderAllocations) / frames;
    state.counters["logic_allocs_per_frame"] = static_cast<double>(logicAllocations) / frames;
    state.counters["render_allocs_per_frame"] = static_cast<double>(renderAllocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
    state.counters["logic_us"] = logicSeconds / frames * 1e6;
    state.counters["render_us"] = renderSeconds / frames * 1e6;
    state.counters["floor_us"] = floorSeconds / frames * 1e6;
    state.counters["over_floor"] = floorSeconds > 0.0 ? renderSeconds / floorSeconds : 0.0;
    state.counters["samples"] = renderer.samples();
    // That the orbiting frames did orbit: the yaw they turned, in degrees per frame.
    state.counters["yaw_per_frame"] =
        camera ? static_cast<double>(camera->yRot - yawBefore) / frames : 0.0;
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["drawCalls"] = static_cast<double>(renderer.stats().drawCalls);
}

void BM_RenderedFrameLargestCubeIdle(benchmark::State& state) {
    RenderedFrames(state, Motion::IDLE, Panel::NONE, kDeviceSamples);
}
void BM_RenderedFrameLargestCubeOrbiting(benchmark::State& state) {
    RenderedFrames(state, Motion::ORBITING, Panel::NONE, kDeviceSamples);
}
void BM_RenderedFrameLargestCubeOrbitingDialogue(benchmark::State& state) {
    RenderedFrames(state, Motion::ORBITING, Panel::DIALOGUE, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_RenderedFrameLargestCubeIdle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderedFrameLargestCubeOrbiting)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderedFrameLargestCubeOrbitingDialogue)
    ->ArgName("samples")
    ->Arg(kDeviceSamples)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace rollover
