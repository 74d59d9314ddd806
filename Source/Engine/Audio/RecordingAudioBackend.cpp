/*
 * Turns each back end call into a record through Add, which stores it and then notifies listeners.
 */
#include "Engine/Audio/RecordingAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

void RecordingAudioBackend::Play(const AudioSource& source) {
    Add(AudioRecord::Kind::Play, source, source.clip().get());
}

void RecordingAudioBackend::Stop(const AudioSource& source) {
    Add(AudioRecord::Kind::Stop, source, nullptr);
}

// Records the clip passed in, which need not be the source's own.
void RecordingAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip) {
    Add(AudioRecord::Kind::PlayOneShot, source, &clip);
}

void RecordingAudioBackend::VolumeChanged(const AudioSource& source) {
    Add(AudioRecord::Kind::Volume, source, nullptr);
}

// Names and volume are copied at the time of the call, so they stay readable after the source or
// clip is gone. A null clip leaves clipName empty.
void RecordingAudioBackend::Add(AudioRecord::Kind kind, const AudioSource& source,
                                const AudioClip* clip) {
    AudioRecord record{kind,
                       &source,
                       source.gameObject().name(),
                       clip,
                       clip ? clip->name() : std::string(),
                       source.volume()};
    // Stored before raising, so a listener already finds this record in the list.
    records_.push_back(record);
    // The local copy: a listener that makes a sound itself grows the list under us.
    OnRecord.Raise(record);
}

}  // namespace rollover::engine
