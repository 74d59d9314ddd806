// The cost of one frame of play, headless: the game's services, the orbit camera and the roll
// arrows, with and without the largest fixture cube (faces of 5 x 5), the user orbiting the
// camera with the held pointer; and the heap allocations a frame makes once the cube is there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AllocationCounter.h"
#include "BenchFixtures.h"
#include "Controls/Arrow.h"
#include "Controls/ArrowPlane.h"
#include "Controls/GameCamera.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"
#include "Pointing/MouseRaycaster.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/FinishTileParticle.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {
namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;

constexpr float kFrameTime = 1.0f / 60.0f;

// The play scene as the main scene lays it out: services, the orbit camera (orthographic) over
// the cube's anchor, the arrow panel with its four arrows, and, when asked for, the largest
// cube faded in and at rest. The game is in play.
class PlayScene {
public:
    explicit PlayScene(bool withCube) {
        RegisterGameComponents();
        platform_.platform().SetScreenSize(1080, 1920);
        {
            engine::Scene::AwakeBatch batch(scene_);
            scene_.CreateObject("Tweener").AddComponent<Tweener>();
            scene_.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
            scene_.CreateObject("Input Events").AddComponent<InputEvents>();
            scene_.CreateObject("Player Events").AddComponent<PlayerEvents>();
            scene_.CreateObject("Mouse Raycaster").AddComponent<MouseRaycaster>();
            cubeManager_ = &scene_.CreateObject("Cube Manager").AddComponent<CubeManager>();
            gameManager_ = &scene_.CreateObject("Game Manager").AddComponent<GameManager>();
            GameObject& sfx = scene_.CreateObject("SFX Player");
            sfx.AddComponent<engine::AudioSource>();
            sfx.AddComponent<SfxPlayer>();
            GameObject& anchor = scene_.CreateObject("Cube Anchor");
            GameObject& cameraObject = scene_.CreateObject("Game Camera");
            auto& camera = cameraObject.AddComponent<engine::Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 6.0f;
            gameCamera_ = &cameraObject.AddComponent<GameCamera>();
            gameCamera_->target = &anchor;
            AddArrows();
        }
        if (withCube) {
            cubeManager_->LoadCube(builder_.Build(LargestBenchCube()));
        }
        loop_.Step(0.0f);
        gameManager_->StateProvider().SetState(GameState::PLAYING);
        // As the manager shows a cube in play: fading in, then present; the entities drop in
        // meanwhile.
        cubeManager_->StateProvider().SetState(CubeState::FADE_IN);
        Settle(cubeManager_->fadeDuration);
        cubeManager_->StateProvider().SetState(CubeState::PRESENT);
        Settle(3.0f);
        if (withCube && cubeManager_->StateProvider().State() != CubeState::PRESENT) {
            throw std::runtime_error("the cube did not come to rest");
        }
    }

    // The user holds the pointer away from the cube and drags it, slowly round and up and down.
    void OrbitFrame() {
        engine::Input& input = platform_.platform().input();
        if (!input.GetMouseButton()) {
            input.PointerDown({20.0f, 20.0f});
        }
        ++orbitFrames_;
        input.AddPointerMotion({0.01f, 0.004f * std::sin(float(orbitFrames_) * 0.05f)});
        loop_.Step(kFrameTime);
    }

    void IdleFrame() {
        engine::Input& input = platform_.platform().input();
        if (input.GetMouseButton()) {
            input.PointerUp({20.0f, 20.0f});
        }
        loop_.Step(kFrameTime);
    }

    std::size_t ObjectCount() const { return scene_.ObjectCount(); }
    float CameraYaw() const { return gameCamera_->yRot; }

    // The finish tiles stop sending up sparks, the one thing of a resting cube that moves on
    // its own; the sparks in the air finish their way.
    void StopSparks() {
        if (const Cube* cube = cubeManager_->ActiveCube()) {
            for (FinishTile* finish : cube->gameObject().GetComponentsInChildren<FinishTile>()) {
                finish->particle = nullptr;
            }
        }
        Settle(5.0f);
    }

private:
    void Settle(float seconds) {
        for (float done = 0.0f; done < seconds; done += kFrameTime) {
            loop_.Step(kFrameTime);
        }
    }

    void AddArrows() {
        GameObject& hud = scene_.CreateObject("HUD");
        GameObject& plane = scene_.CreateObject("Arrow Plane", &hud.transform());
        plane.transform().SetLocalPosition({270.0f, 270.0f, 0.0f});
        plane.AddComponent<Transparency>();
        plane.AddComponent<ArrowPlane>().gameStates = {GameState::PLAYING};
        struct Layout {
            const char* name;
            engine::Float3 position;
            float turn;
            int x;
            int y;
        };
        constexpr Layout kArrows[] = {
            {"Arrow Up", {0, 90, 0}, 0, 0, 1},
            {"Arrow Right", {90, 0, 0}, -90, 1, 0},
            {"Arrow Down", {0, -90, 0}, 180, 0, -1},
            {"Arrow Left", {-90, 0, 0}, 90, -1, 0},
        };
        for (const Layout& layout : kArrows) {
            GameObject& object = scene_.CreateObject(layout.name, &plane.transform());
            object.transform().SetLocalPosition(layout.position);
            object.transform().SetLocalRotation(engine::Rotation::Euler(0, 0, layout.turn));
            object.AddComponent<Transparency>().startAlpha = 1.0f;
            Arrow& arrow = object.AddComponent<Arrow>();
            arrow.x = layout.x;
            arrow.y = layout.y;
            object.AddComponent<engine::Button>();
        }
    }

    engine::RecordingAudioBackend audio_;
    engine::ScopedAudioBackend installedAudio_{audio_};
    engine::ScopedPlatform platform_;
    engine::Scene scene_{"Frame Bench"};
    engine::FrameLoop loop_{scene_};
    CubeTemplateBuilder builder_{scene_};
    CubeManager* cubeManager_ = nullptr;
    GameManager* gameManager_ = nullptr;
    GameCamera* gameCamera_ = nullptr;
    int orbitFrames_ = 0;
};

// Counts the heap allocations made inside the frames (not the harness's between them) and how
// many of the frames make any.
template <class Step>
void RunFrames(benchmark::State& state, PlayScene& scene, Step step) {
    std::uint64_t allocations = 0;
    std::uint64_t allocatingFrames = 0;
    const float yawBefore = scene.CameraYaw();
    for (auto _ : state) {
        const std::uint64_t start = bench::AllocationCount();
        step(scene);
        const std::uint64_t made = bench::AllocationCount() - start;
        allocations += made;
        allocatingFrames += made != 0 ? 1 : 0;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
    // That the orbiting frames did orbit: the yaw they turned, in degrees per frame.
    state.counters["yaw_per_frame"] = static_cast<double>(scene.CameraYaw() - yawBefore) / frames;
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}

void BM_FrameBareOrbiting(benchmark::State& state) {
    PlayScene scene(false);
    RunFrames(state, scene, [](PlayScene& s) { s.OrbitFrame(); });
}
BENCHMARK(BM_FrameBareOrbiting)->Unit(benchmark::kMicrosecond);

void BM_FrameLargestCubeOrbiting(benchmark::State& state) {
    PlayScene scene(true);
    RunFrames(state, scene, [](PlayScene& s) { s.OrbitFrame(); });
}
BENCHMARK(BM_FrameLargestCubeOrbiting)->Unit(benchmark::kMicrosecond);

void BM_FrameLargestCubeIdle(benchmark::State& state) {
    PlayScene scene(true);
    RunFrames(state, scene, [](PlayScene& s) { s.IdleFrame(); });
}
BENCHMARK(BM_FrameLargestCubeIdle)->Unit(benchmark::kMicrosecond);

void BM_FrameLargestCubeIdleWithoutSparks(benchmark::State& state) {
    PlayScene scene(true);
    scene.StopSparks();
    RunFrames(state, scene, [](PlayScene& s) { s.IdleFrame(); });
}
BENCHMARK(BM_FrameLargestCubeIdleWithoutSparks)->Unit(benchmark::kMicrosecond);

void BM_FrameLargestCubeOrbitingWithoutSparks(benchmark::State& state) {
    PlayScene scene(true);
    scene.StopSparks();
    RunFrames(state, scene, [](PlayScene& s) { s.OrbitFrame(); });
}
BENCHMARK(BM_FrameLargestCubeOrbitingWithoutSparks)->Unit(benchmark::kMicrosecond);

// Blocks of orbiting frames with the cube and without it, alternating, so that both see the
// same machine: what the cube adds to a frame of play. One scene at a time, since the services
// are looked up in the current scene; making them is not timed.
void BM_FrameCubeOverBare(benchmark::State& state) {
    constexpr int kBlock = 600;
    double bareSeconds = 0.0;
    double cubeSeconds = 0.0;
    double frames = 0.0;
    const auto timeBlock = [](bool withCube) {
        PlayScene scene(withCube);
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            scene.OrbitFrame();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        bareSeconds += timeBlock(false);
        cubeSeconds += timeBlock(true);
        frames += kBlock;
    }
    const double bareMicros = bareSeconds / frames * 1e6;
    const double cubeMicros = cubeSeconds / frames * 1e6;
    state.counters["bare_us_per_frame"] = bareMicros;
    state.counters["cube_us_per_frame"] = cubeMicros;
    state.counters["cube_over_bare"] = cubeMicros / bareMicros;
}
BENCHMARK(BM_FrameCubeOverBare)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace rollover
