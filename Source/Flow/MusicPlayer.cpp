#include "Flow/MusicPlayer.h"

#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Tweener.h"

namespace rollover {

void MusicPlayer::PlayClip(const engine::AudioClipRef& audioClip) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        throw std::logic_error("\"" + gameObject().name() + "\" has no AudioSource to play music");
    }
    OnClipRequested.Raise(audioClip);
    if (!source->clip()) {
        source->SetClip(audioClip);
        source->Play();
        return;
    }
    // Each request fades on its own: two close together both write the fade factor, and the
    // one that ends last leaves its clip playing.
    const engine::Ref<MusicPlayer> self(this);
    Tweener::Get()
        .Tween([self](float v) {
            if (MusicPlayer* player = self.Get()) {
                player->SetVolume(v);
            }
        })
        .SetFromTo(1.0f, 0.0f)
        .SetOnEnd([self, audioClip] {
            MusicPlayer* player = self.Get();
            engine::AudioSource* playing = player ? player->audioSource.Get() : nullptr;
            if (!playing) {
                return;
            }
            playing->Stop();
            playing->SetClip(audioClip);
            player->SetVolume(1.0f);
            playing->Play();
        });
}

void MusicPlayer::PlayEndSong() {
    PlayClip(endSong);
}

}  // namespace rollover
