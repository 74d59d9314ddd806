#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover::engine {
class AudioSource;
}

namespace rollover {

// One sound output of the game, through the audio source on its own scene object. The
// source's volume is always the player's own fade factor times the user's stored volume.
class SoundPlayer : public engine::Component {
public:
    // Authored: the preference that holds this output's volume.
    PlayerPrefKey volumeKey = PlayerPrefKey::MUSIC_VOLUME;

    // The user's volume factor for this output.
    float baseVolume = 1.0f;
    // The player's own fade factor.
    float volume = 1.0f;

    // For authored events such as a volume slider's change: the slider stores the preference
    // itself, this makes the sound follow it at once.
    void SetBaseVolume(float v);

protected:
    void Awake() override;
    void Start() override;

    void SetVolume(float v);

    // The source on the same scene object, taken on waking.
    engine::Ref<engine::AudioSource> audioSource;

private:
    void UpdateVolume();
};

}  // namespace rollover
