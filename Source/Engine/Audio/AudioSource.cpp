/*
 * Updates the source's own state first, then hands the source to the current back end, which can
 * therefore read the new volume or clip from it.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioBackend.h"

namespace rollover::engine {

void AudioSource::SetVolume(float volume) {
    // NaN needs its own test because clamp would pass it through: 1.5 becomes 1, NaN becomes 0.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::Current().VolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    playing_ = true;
    AudioBackend::Current().Play(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    AudioBackend::Current().Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip) {
    if (!clip) {
        return;
    }
    AudioBackend::Current().PlayOneShot(*this, *clip);
}

void AudioSource::OnDestroy() {
    // A back end must not keep playing for a source that is gone.
    if (playing_) {
        Stop();
    }
}

}  // namespace rollover::engine
