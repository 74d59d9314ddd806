#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Tweener.h"

namespace rollover::testing {

// Everything logged while it lives, by level.
struct LogLines {
    std::vector<std::string> debug;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view message) {
        (level == engine::LogLevel::Debug     ? debug
         : level == engine::LogLevel::Warning ? warnings
                                              : errors)
            .emplace_back(message);
    }};
};

// A scene with the services the sound and sky components talk to: preferences, tweens, the
// music and effects players each on its own audio source, and the sky. Sounds and lighting
// refreshes are recorded. Fill the preferences before Start(), which runs the components' first
// frame.
class FlowTestScene {
public:
    FlowTestScene() {
        engine::Scene::AwakeBatch batch(scene);
        tweener = &scene.CreateObject("Tweener").AddComponent<Tweener>();
        preferences =
            &scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
        engine::GameObject& music = scene.CreateObject("Music Player");
        musicSource = &music.AddComponent<engine::AudioSource>();
        musicPlayer = &music.AddComponent<MusicPlayer>();
        sky =
            &scene.CreateObject("Background Color Changer").AddComponent<BackgroundColorChanger>();
        engine::GameObject& effects = scene.CreateObject("SFX Player");
        sfxSource = &effects.AddComponent<engine::AudioSource>();
        sfxPlayer = &effects.AddComponent<SfxPlayer>();
    }

    engine::PreferenceStore& store() { return platform.platform().preferences(); }

    // The components' Start, in a frame that advances no time.
    void Start() { scene.RunFrame(0.0f); }
    void Advance(float seconds) { scene.RunFrame(seconds); }

    // What the music source asked of the back end besides volume changes: "Play a", "Stop".
    std::vector<std::string> MusicRecords() const { return Records(musicSource); }
    // The same for the effects source: "OneShot a".
    std::vector<std::string> SfxRecords() const { return Records(sfxSource); }

    engine::ScopedPlatform platform;
    engine::RecordingAudioBackend audio;
    engine::ScopedAudioBackend audioScope{audio};
    engine::EnvironmentLighting lighting;
    engine::ScopedEnvironmentLighting lightingScope{lighting};
    engine::Scene scene{"Flow Test"};
    Tweener* tweener = nullptr;
    PlayerDataProvider* preferences = nullptr;
    engine::AudioSource* musicSource = nullptr;
    MusicPlayer* musicPlayer = nullptr;
    BackgroundColorChanger* sky = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    SfxPlayer* sfxPlayer = nullptr;

private:
    std::vector<std::string> Records(const engine::AudioSource* source) const {
        std::vector<std::string> lines;
        for (const engine::AudioRecord& record : audio.records()) {
            if (record.source != source) {
                continue;
            }
            switch (record.kind) {
                case engine::AudioRecord::Kind::Play:
                    lines.push_back("Play " + record.clipName);
                    break;
                case engine::AudioRecord::Kind::Stop:
                    lines.push_back("Stop");
                    break;
                case engine::AudioRecord::Kind::PlayOneShot:
                    lines.push_back("OneShot " + record.clipName);
                    break;
                case engine::AudioRecord::Kind::Volume:
                    break;
            }
        }
        return lines;
    }
};

}  // namespace rollover::testing
