#pragma once

#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Event.h"

namespace rollover::engine {

// One thing a source asked of the back end.
struct AudioRecord {
    enum class Kind { Play, Stop, PlayOneShot, Volume };

    Kind kind = Kind::Play;
    const AudioSource* source = nullptr;  // for identity only; may be gone by now
    std::string sourceName;               // the source's scene object
    const AudioClip* clip = nullptr;      // the clip played; none for Stop and Volume
    std::string clipName;
    float volume = 0.0f;  // the source's volume at that moment
};

// Plays nothing and remembers everything, for tests and tools that check what was heard.
class RecordingAudioBackend final : public AudioBackend {
public:
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip) override;
    void VolumeChanged(const AudioSource& source) override;

    const std::vector<AudioRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }

    // Raised with each record as it is made.
    Event<const AudioRecord&> OnRecord;

private:
    void Add(AudioRecord::Kind kind, const AudioSource& source, const AudioClip* clip);

    std::vector<AudioRecord> records_;
};

}  // namespace rollover::engine
