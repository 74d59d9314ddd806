/*
 * Pairs clip and volume with their getters and setters, so volumes written that way are clamped,
 * while loop is bound as a plain member.
 */
#include "Engine/Audio/AudioComponents.h"

#include "Engine/Audio/AudioClipCodec.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Data/Registration.h"

namespace rollover::engine {

void RegisterAudioComponents() {
    Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("loop", &AudioSource::loop);
}

}  // namespace rollover::engine
