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
    // Each request fades on its own from the level it finds (full unless a fade runs), so the
    // level never jumps: two close together both write the fade factor, and the one that ends
    // last leaves its clip playing.
    const int request = ++requests_;
    const engine::Ref<MusicPlayer> self(this);
    Tweener::Get()
        .Tween([self](float v) {
            if (MusicPlayer* player = self.Get()) {
                player->SetVolume(v);
            }
        })
        .SetFromTo(volume, 0.0f)
        .SetDuration(kFadeSeconds)
        .SetOnEnd([self, audioClip, request] {
            MusicPlayer* player = self.Get();
            engine::AudioSource* playing = player ? player->audioSource.Get() : nullptr;
            if (!playing) {
                return;
            }
            playing->Stop();
            playing->SetClip(audioClip);
            if (request == player->requests_) {
                player->SetVolume(0.0f);
                player->FadeIn(request);
            }
            playing->Play();
        });
}

void MusicPlayer::FadeIn(int request) {
    const engine::Ref<MusicPlayer> self(this);
    Tweener::Get()
        .Tween([self](float v) {
            if (MusicPlayer* player = self.Get()) {
                player->SetVolume(v);
            }
        })
        .SetFromTo(0.0f, 1.0f)
        .SetDuration(kFadeSeconds)
        .SetExitCondition([self, request] {
            const MusicPlayer* player = self.Get();
            return !player || player->requests_ != request;
        });
}

void MusicPlayer::PlayEndSong() {
    PlayClip(endSong);
}

}  // namespace rollover
