// What the background blur and the user-interface pass add to a frame, offscreen on whatever
// GL the machine has (llvmpipe without a GPU): the largest content cube at the phone reference
// (1080 x 1920) drawn alone (the baseline of the same run), then with the blur and UI passes
// but nothing for them to show (they should cost nothing), then with a screen of interface
// whose panel shows the blurred frame (the cube title, a blurred dialogue panel with text and a
// button, the four roll arrows). Each frame ends with glFinish, so the times are the GPU's too.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Device/Gl.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/MeshCatalogue.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Headless/CubeView.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/OffscreenContext.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Rendering/GamePasses.h"
#include "Simulation/CubeSimulation.h"

namespace rollover {
namespace {

using engine::Float2;

const std::filesystem::path kContent = std::filesystem::path(ROLLOVER_BENCH_CONTENT_DIR);
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

engine::GameObject& AddRect(engine::Scene& scene, engine::GameObject& parent, Float2 size,
                            Float2 anchor, Float2 position) {
    engine::GameObject& object = scene.CreateObject("UI", &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.size = size;
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.SetAnchoredPosition(position);
    return object;
}

engine::TextLabel& AddLabel(engine::GameObject& object, const std::string& text, float size) {
    auto& label = object.AddComponent<engine::TextLabel>();
    label.fontSize = size;
    label.horizontalAlignment = engine::HorizontalAlignment::CENTER;
    label.SetText(text);
    label.SetColor({0.12f, 0.12f, 0.16f, 1});
    return label;
}

// A screen of interface as the game shows during a dialogue.
void AddInterface(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::CanvasScaler>();
    AddLabel(AddRect(scene, canvas, {1000, 260}, {0.5f, 1}, {0, -120}), "Cube 9-5\nThe Last Light",
             96)
        .font = "Quicksand-Bold";
    engine::GameObject& panel = AddRect(scene, canvas, {952, 640}, {0.5f, 0}, {0, 64});
    auto& glass = panel.AddComponent<engine::Image>();
    glass.backdrop = "BlurredFrame";
    glass.cornerRadius = 48;
    glass.shadowSoftness = 24;
    AddLabel(AddRect(scene, panel, {824, 360}, {0.5f, 1}, {0, -64}),
             "The cube waits in the sky. Roll over its edges, gather every fragment and reach "
             "the ring before the light fades.",
             44);
    engine::GameObject& button = AddRect(scene, panel, {520, 132}, {0.5f, 0}, {0, 64});
    auto& pill = button.AddComponent<engine::Image>();
    pill.cornerRadius = 66;
    pill.shadowSoftness = 12;
    pill.SetColor({0.98f, 0.45f, 0.2f, 1});
    AddLabel(button, "Continue", 52).verticalAlignment = engine::VerticalAlignment::MIDDLE;
    // The roll arrows around the arrow plane, each turned to its direction.
    const Float2 arrows[4] = {{270, 890}, {360, 800}, {270, 710}, {180, 800}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& arrow = AddRect(scene, canvas, {150, 150}, {0, 0}, arrows[i]);
        arrow.transform().SetLocalRotation(
            engine::Rotation::Euler(0, 0, -90.0f * static_cast<float>(i)));
        auto& icon = arrow.AddComponent<engine::Image>();
        icon.icon = engine::Icon::ARROW;
        icon.SetColor({1, 1, 1, 0.9f});
    }
}

void RenderFrames(benchmark::State& state, bool withPasses, bool withInterface) {
    std::string problem;
    const auto context = headless::OffscreenContext::Create(problem);
    if (!context) {
        state.SkipWithError(("no offscreen OpenGL ES context: " + problem).c_str());
        return;
    }
    engine::FontLibrary fonts = engine::FontLibrary::FromFolder(kContent / "Fonts");
    engine::ScopedCurrent<engine::FontLibrary> installedFonts(fonts);
    engine::EnvironmentLighting lighting;
    engine::ScopedEnvironmentLighting installedLighting(lighting);
    engine::ScopedPlatform platform;
    platform.platform().SetScreenSize(kWidth, kHeight);
    CubeSimulation simulation(*LoadCubeFile(kContent / "Cubes" / "9-5.cube").layout);
    const auto sky = headless::PaintSky({1.0f, 0.95f, 0.84f, 1}, {0.56f, 0.83f, 1.0f, 1});
    headless::ViewCubeAsTheGameDoes(*engine::Camera::Main(), kWidth, kHeight);
    engine::Renderer renderer(
        engine::MeshCatalogue::Load(headless::FrameCapturer::MeshFile(kContent)));
    if (withPasses) {
        AddGamePasses(renderer);
    }
    if (withInterface) {
        AddInterface(simulation.scene());
    }
    headless::Capture capture(kWidth, kHeight);
    capture.Render(renderer, simulation.scene());  // meshes, atlases and targets made
    for (auto _ : state) {
        renderer.Render(simulation.scene(), kWidth, kHeight, 0);
        glFinish();
    }
    state.counters["drawCalls"] = static_cast<double>(renderer.stats().drawCalls);
}

void BM_FrameOfTheCubeAlone(benchmark::State& state) {
    RenderFrames(state, false, false);
}
void BM_FrameWithIdlePasses(benchmark::State& state) {
    RenderFrames(state, true, false);
}
void BM_FrameWithBlurAndInterface(benchmark::State& state) {
    RenderFrames(state, true, true);
}

BENCHMARK(BM_FrameOfTheCubeAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FrameWithIdlePasses)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FrameWithBlurAndInterface)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
}  // namespace rollover
