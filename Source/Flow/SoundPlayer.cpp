#include "Flow/SoundPlayer.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void SoundPlayer::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void SoundPlayer::Start() {
    // Read once: later changes of the stored volume reach the player through SetBaseVolume.
    // Scenes made by tools hold no preferences; there the output keeps its full volume.
    if (const PlayerDataProvider* preferences = PlayerDataProvider::TryGet()) {
        baseVolume = preferences->Get<float>(volumeKey, 1.0f);
    }
    UpdateVolume();
}

void SoundPlayer::SetBaseVolume(float v) {
    baseVolume = v;
    UpdateVolume();
}

void SoundPlayer::SetVolume(float v) {
    volume = v;
    UpdateVolume();
}

void SoundPlayer::UpdateVolume() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetVolume(volume * baseVolume);
    }
}

}  // namespace rollover
