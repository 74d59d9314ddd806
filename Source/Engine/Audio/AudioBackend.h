#pragma once

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {

class AudioClip;
class AudioSource;

// What actually makes the sound. Sources tell the installed back end what they do; a back end
// keeps whatever per-source state it needs. The null back end is installed unless another is.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // The source starts its own clip from the beginning, replacing what it played before.
    virtual void Play(const AudioSource& source) = 0;
    // The source's own clip stops; one-shots it started play on.
    virtual void Stop(const AudioSource& source) = 0;
    // The clip plays once over whatever the source is playing, at the source's volume.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip) = 0;
    // The source's volume changed; sounds it is playing follow.
    virtual void VolumeChanged(const AudioSource& source) = 0;

    // The back end sources talk to now.
    static AudioBackend& Current();

private:
};

// Plays nothing.
class NullAudioBackend final : public AudioBackend {
public:
    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void PlayOneShot(const AudioSource&, const AudioClip&) override {}
    void VolumeChanged(const AudioSource&) override {}
};

// Installs a back end for as long as it lives, then puts the previous one back. The back end
// must outlive the scope.
using ScopedAudioBackend = ScopedCurrent<AudioBackend>;

}  // namespace rollover::engine
