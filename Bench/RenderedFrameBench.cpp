// A whole frame of the real game in play, drawn: the content's main scene with its HUD and
// menus on the largest content cube at the phone reference (1080 x 1920), its logic stepped as
// the front ends step it and then rendered offscreen by the game's renderer (blur and UI passes
// included), idle and with the user orbiting the camera. Counts the C++ heap allocations of
// each half of the frame (the GL driver's own use of malloc is not counted) and what each half
// costs; the render half ends with glFinish, so its time is the GPU's too.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "Controls/GameCamera.h"
#include "Engine/Render/Device/Gl.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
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

const GameCamera* FindGameCamera(const engine::Scene& scene) {
    for (const engine::GameObject* root : scene.RootObjects()) {
        if (const GameCamera* found = root->GetComponentInChildren<GameCamera>()) {
            return found;
        }
    }
    return nullptr;
}

enum class Motion { IDLE, ORBITING };

void RenderedFrames(benchmark::State& state, Motion motion) {
    std::string problem;
    auto capturer = headless::FrameCapturer::Create(kContent, kWidth, kHeight, problem);
    if (!capturer) {
        state.SkipWithError(("no offscreen OpenGL ES context: " + problem).c_str());
        return;
    }
    headless::PlayingGame game(kContent, kWidth, kHeight, "9-5");
    game.RunUntilArrowsShown();
    game.RunFrames(240);  // the cube at rest, the sparks under way
    engine::Scene& scene = game.scene();
    engine::Renderer& renderer = capturer->renderer();
    capturer->Render(scene);  // meshes, atlases and targets made
    const GameCamera* camera = FindGameCamera(scene);
    const float yawBefore = camera ? camera->yRot : 0.0f;
    engine::Input& input = game.platform().input();

    std::uint64_t logicAllocations = 0;
    std::uint64_t renderAllocations = 0;
    std::uint64_t allocatingFrames = 0;
    double logicSeconds = 0.0;
    double renderSeconds = 0.0;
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
        logicSeconds += std::chrono::duration<double>(renderStart - logicStart).count();
        renderSeconds += std::chrono::duration<double>(renderEnd - renderStart).count();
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
    // That the orbiting frames did orbit: the yaw they turned, in degrees per frame.
    state.counters["yaw_per_frame"] =
        camera ? static_cast<double>(camera->yRot - yawBefore) / frames : 0.0;
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["drawCalls"] = static_cast<double>(renderer.stats().drawCalls);
}

void BM_RenderedFrameLargestCubeIdle(benchmark::State& state) {
    RenderedFrames(state, Motion::IDLE);
}
void BM_RenderedFrameLargestCubeOrbiting(benchmark::State& state) {
    RenderedFrames(state, Motion::ORBITING);
}

BENCHMARK(BM_RenderedFrameLargestCubeIdle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderedFrameLargestCubeOrbiting)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rollover
