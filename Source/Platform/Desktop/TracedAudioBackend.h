#pragma once

#include <functional>
#include <string_view>

#include "Engine/Audio/AudioBackend.h"

namespace rollover::desktop {

// Passes everything on to the back end that plays it, and tells each clip started and each
// change of a source's volume (for the trace: which sound a test should hear, and how loud).
class TracedAudioBackend final : public engine::AudioBackend {
public:
    using Started = std::function<void(std::string_view kind, const engine::AudioSource& source,
                                       const engine::AudioClip& clip)>;

    using VolumeSet = std::function<void(const engine::AudioSource& source)>;

    TracedAudioBackend(engine::AudioBackend& playing, Started started, VolumeSet volumeChanged)
        : playing_(playing),
          started_(std::move(started)),
          volumeChanged_(std::move(volumeChanged)) {}

    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override { playing_.Stop(source); }
    void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip) override;
    void VolumeChanged(const engine::AudioSource& source) override {
        playing_.VolumeChanged(source);
        volumeChanged_(source);
    }

private:
    engine::AudioBackend& playing_;
    Started started_;
    VolumeSet volumeChanged_;
};

}  // namespace rollover::desktop
