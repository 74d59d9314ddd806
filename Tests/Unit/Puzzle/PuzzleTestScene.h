/*
 * Builds a ready-made scene for puzzle tests: a test creates one, adds its own objects, steps
 * frames and then inspects the recorded audio or the collected errors. The services come into
 * being through member initialisers, so the declaration order is the set-up order. Tear-down runs
 * backwards, which means the scene is destroyed while the audio backend and the log sink are still
 * in place.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Controls/GameCamera.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Float3.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/SfxPlayer.h"
#include "Motion/MotionComponents.h"
#include "Motion/Tweener.h"
#include "Pointing/MouseRaycaster.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/PuzzleComponents.h"

namespace rollover::testing {

// A scene with the services a cube talks to, sounds recorded and errors logged into a list.
struct PuzzleTestScene {
    PuzzleTestScene() {
        engine::RegisterRenderComponents();
        RegisterMotionComponents();
        RegisterPuzzleComponents();
        camera.transform().SetPosition({0.0f, 0.0f, 10.0f});
    }

    // The parent is attached first and the position set afterwards; a null parent creates the
    // object without one.
    engine::GameObject& Object(std::string name, const engine::Float3& position = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
        object.transform().SetPosition(position);
        return object;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Fixed steps keep timing repeatable: Frames(30) advances the scene by half a second.
            scene.RunFrame(1.0f / 60.0f);
        }
    }

    // Must stay above the sink, whose lambda appends here through the captured this pointer, until
    // the sink is destroyed.
    std::vector<std::string> errors;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(message);
        }
    }};
    engine::RecordingAudioBackend audio;
    engine::ScopedAudioBackend installedAudio{audio};
    // Every reference below is bound to something this scene creates, so it has to be declared
    // before them.
    engine::Scene scene;
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    InputEvents& input = scene.CreateObject("Input Events").AddComponent<InputEvents>();
    PlayerEvents& playerEvents = scene.CreateObject("Player Events").AddComponent<PlayerEvents>();
    // The fields' planes answer the pointer through it.
    MouseRaycaster& raycaster =
        scene.CreateObject("Mouse Raycaster").AddComponent<MouseRaycaster>();
    CubeManager& cubeManager = scene.CreateObject("Cube Manager").AddComponent<CubeManager>();
    engine::GameObject& sfxObject = scene.CreateObject("SFX Player");
    engine::AudioSource& sfxSource = sfxObject.AddComponent<engine::AudioSource>();
    SfxPlayer& sfx = sfxObject.AddComponent<SfxPlayer>();
    engine::GameObject& camera = scene.CreateObject("Game Camera");
    GameCamera& gameCamera = camera.AddComponent<GameCamera>();
};

}  // namespace rollover::testing
