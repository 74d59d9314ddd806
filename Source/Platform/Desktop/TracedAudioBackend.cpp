/*
 * Hands both kinds of play call to the wrapped back end first and reports them afterwards.
 */
#include "Platform/Desktop/TracedAudioBackend.h"

#include "Engine/Audio/AudioSource.h"

namespace rollover::desktop {

void TracedAudioBackend::Play(const engine::AudioSource& source) {
    playing_.Play(source);
    // A source without a clip is still forwarded, but there is no clip to report.
    if (source.clip()) {
        started_("play", source, *source.clip());
    }
}

void TracedAudioBackend::PlayOneShot(const engine::AudioSource& source,
                                     const engine::AudioClip& clip) {
    playing_.PlayOneShot(source, clip);
    started_("one_shot", source, clip);
}

}  // namespace rollover::desktop
