#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Controls/GameCamera.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Game/GameComponents.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover::testing {

// The game's services with a game camera orbiting an anchor at the origin through an
// orthographic camera, as the main scene has them, and a cube loaded from a cube file's text.
// Errors logged by the engine's exception boundary are collected, so tests can require none.
class InteractionTestScene {
public:
    InteractionTestScene() {
        RegisterGameComponents();
        platform.platform().SetScreenSize(1080, 1920);
        engine::Scene::AwakeBatch batch(scene);
        tweener = &scene.CreateObject("Tweener").AddComponent<Tweener>();
        scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
        input = &scene.CreateObject("Input Events").AddComponent<InputEvents>();
        playerEvents = &scene.CreateObject("Player Events").AddComponent<PlayerEvents>();
        cubeManager = &scene.CreateObject("Cube Manager").AddComponent<CubeManager>();
        gameManager = &scene.CreateObject("Game Manager").AddComponent<GameManager>();
        engine::GameObject& sfx = scene.CreateObject("SFX Player");
        sfx.AddComponent<engine::AudioSource>();
        sfx.AddComponent<SfxPlayer>();
        anchor = &scene.CreateObject("Cube Anchor");
        engine::GameObject& cameraObject = scene.CreateObject("Game Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6.0f;
        gameCamera = &cameraObject.AddComponent<GameCamera>();
        gameCamera->target = anchor;
    }

    // Builds the cube from the text of a cube file and lets it start.
    Cube& LoadCube(std::string_view text) {
        CubeParseResult parsed = ParseCubeFile(text, "test.cube");
        for (const engine::Diagnostic& error : parsed.errors) {
            ADD_FAILURE() << error.ToString();
        }
        Cube& cube = cubeManager->LoadCube(builder.Build(parsed.layout.value()));
        Frame();
        return cube;
    }

    void SetGameState(GameState state) { gameManager->StateProvider().SetState(state); }
    void SetCubeState(CubeState state) { cubeManager->StateProvider().SetState(state); }

    void Frame(float seconds = 0.0f) { loop.Step(seconds); }
    void Advance(float seconds, float step = 1.0f / 60.0f) {
        for (float done = 0.0f; done < seconds; done += step) {
            Frame(step);
        }
    }

    engine::Input& pointer() { return platform.platform().input(); }

    std::vector<std::string> errors;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(message);
        }
    }};
    engine::ScopedPlatform platform;
    engine::RecordingAudioBackend audio;
    engine::ScopedAudioBackend installedAudio{audio};
    engine::Scene scene{"Interaction Test"};
    engine::FrameLoop loop{scene};
    CubeTemplateBuilder builder{scene};
    Tweener* tweener = nullptr;
    InputEvents* input = nullptr;
    PlayerEvents* playerEvents = nullptr;
    CubeManager* cubeManager = nullptr;
    GameManager* gameManager = nullptr;
    engine::GameObject* anchor = nullptr;
    engine::Camera* camera = nullptr;
    GameCamera* gameCamera = nullptr;
};

// A size 3 cube of solid tiles with the player in the middle of the top face.
inline constexpr std::string_view kSolidCube = R"(size 3
top
  O O O
  O OP O
  O O O
front
  O O O
  O O O
  O O O
bottom
  O O O
  O F O
  O O O
left
  O O O
  O O O
  O O O
right
  O O O
  O O O
  O O O
back
  O O O
  O O O
  O O O
)";

}  // namespace rollover::testing
