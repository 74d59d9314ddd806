#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// A point sounds come from: its own clip, which it plays and stops, and one-shots that play
// over it. What it does goes to the installed AudioBackend.
class AudioSource : public Component {
public:
    const AudioClipRef& clip() const { return clip_; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }

    // Authored: whether the own clip starts over at its end (music does); one-shots never loop.
    bool loop = false;

    float volume() const { return volume_; }
    // Clamped to 0..1, as a gain.
    void SetVolume(float volume);

    // From Play to Stop: the model knows no clip lengths, so a clip never ends by itself here.
    bool isPlaying() const { return playing_; }

    // Plays the own clip from its start; nothing without a clip.
    void Play();
    void Stop();
    // Plays the clip once over whatever plays; nothing without a clip.
    void PlayOneShot(const AudioClipRef& clip);

protected:
    void OnDestroy() override;

private:
    AudioClipRef clip_;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace rollover::engine
