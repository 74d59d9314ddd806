/*
 * Maps audio sources to OpenAL voices and clip names to OpenAL buffers. Play gives a source a
 * voice of its own in `own_`, while PlayOneShot borrows one from the pool `oneShots_`; both get
 * their buffer from BufferFor, which decodes a clip at first request and remembers failures as
 * buffer 0. A source whose clip failed waits in `waiting_`, and SoundArrived clears the failure
 * and plays it again. Sources are keyed by address, so one must be stopped before it is destroyed.
 */
#include "Platform/Audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Platform/Audio/SoundFile.h"

namespace rollover::audio {

// The device and its context, current for the back end's life.
struct OpenALAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // The context must go before its device, and it must not be current when destroyed. The null
    // checks serve Open, which can give up with just part of this filled in.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) {
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(ClipFiles clipFiles,
                                                             std::string& why) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        why = "no audio output device could be opened";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    // Returning here lets `device` clean up whatever was opened.
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) {
        why = "the audio device gave no context";
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<OpenALAudioBackend>(
        new OpenALAudioBackend(std::move(device), std::move(clipFiles)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device, ClipFiles clipFiles)
    : device_(std::move(device)), clipFiles_(std::move(clipFiles)) {}

// `device_` is destroyed after this body, so the context is there for these calls.
OpenALAudioBackend::~OpenALAudioBackend() {
    // Voices before the buffers they play, all while the context is still current.
    const auto release = [](Voice& voice) {
        if (voice.source != 0) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
    };
    for (auto& [owner, voice] : own_) {
        release(voice);
    }
    for (Voice& voice : oneShots_) {
        release(voice);
    }
    for (const auto& [name, buffer] : buffers_) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
        }
    }
}

// Sets every property anew because voices are reused. Stopping comes first: OpenAL refuses a new
// buffer on a playing source.
void OpenALAudioBackend::Start(Voice& voice, std::uint32_t buffer, float volume, bool loop) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Not placed in space: the game's sounds play as they are.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Relative to the listener, position zero is the listener's own place.
    alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.source, AL_GAIN, volume);
    alSourcePlay(voice.source);
}

void OpenALAudioBackend::Play(const engine::AudioSource& source) {
    if (!source.clip()) {
        return;
    }
    const std::uint32_t buffer = BufferFor(*source.clip());
    if (buffer == 0) {
        // It may yet arrive; what played before has stopped either way.
        if (const auto own = own_.find(&source); own != own_.end()) {
            alSourceStop(own->second.source);
        }
        waiting_.insert(&source);
        return;
    }
    waiting_.erase(&source);
    Voice& voice = own_[&source];
    if (voice.source == 0) {
        // Clears an older error, so that the check below judges the voice's creation alone.
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            // The lookup above has already inserted an entry; left in place it would hold voice 0.
            own_.erase(&source);
            return;
        }
        voice.owner = &source;
    }
    voice.started = ++starts_;
    voice.clip = source.clip()->name();
    Start(voice, buffer, source.volume(), source.loop);
}

// The source's own voice is deleted, while its one-shot voices go back to the pool. Clearing the
// owner keeps later volume changes of this source away from them.
void OpenALAudioBackend::Stop(const engine::AudioSource& source) {
    waiting_.erase(&source);
    if (const auto own = own_.find(&source); own != own_.end()) {
        alSourceStop(own->second.source);
        alDeleteSources(1, &own->second.source);
        own_.erase(own);
    }
    for (Voice& voice : oneShots_) {
        if (voice.owner == &source) {
            alSourceStop(voice.source);
            voice.owner = nullptr;
        }
    }
}

// A one-shot whose clip has no buffer is dropped rather than kept waiting: sounding late, it would
// no longer fit its moment.
void OpenALAudioBackend::PlayOneShot(const engine::AudioSource& source,
                                     const engine::AudioClip& clip) {
    const std::uint32_t buffer = BufferFor(clip);
    if (buffer == 0) {
        return;
    }
    // The pointer leads into `oneShots_` and holds until the pool next grows.
    Voice* voice = FreeOneShotVoice();
    if (!voice) {
        return;
    }
    voice->owner = &source;
    voice->started = ++starts_;
    Start(*voice, buffer, source.volume(), false);
}

void OpenALAudioBackend::VolumeChanged(const engine::AudioSource& source) {
    if (const auto own = own_.find(&source); own != own_.end()) {
        alSourcef(own->second.source, AL_GAIN, source.volume());
    }
    for (const Voice& voice : oneShots_) {
        if (voice.owner == &source) {
            alSourcef(voice.source, AL_GAIN, source.volume());
        }
    }
}

// Failed clips are stored as buffer 0, which counts as false here.
std::size_t OpenALAudioBackend::BufferedClipCount() const {
    return static_cast<std::size_t>(std::count_if(buffers_.begin(), buffers_.end(),
                                                  [](const auto& entry) { return entry.second; }));
}

// Forgetting the zero buffer is what makes BufferFor decode the clip again. If that fails too, the
// clip and its sources are listed once more for a later arrival.
void OpenALAudioBackend::SoundArrived(const std::filesystem::path& file) {
    // Normalizing makes spellings such as "a/./b.ogg" and "a/b.ogg" compare equal, without
    // touching the disk.
    const std::filesystem::path arrived = file.lexically_normal();
    std::set<std::string, std::less<>> retried;
    for (auto failed = failedFiles_.begin(); failed != failedFiles_.end();) {
        if (failed->second.lexically_normal() == arrived) {
            buffers_.erase(failed->first);
            retried.insert(failed->first);
            failed = failedFiles_.erase(failed);
        } else {
            ++failed;
        }
    }
    // Play changes the waiting set: go through a copy.
    const std::vector<const engine::AudioSource*> waiting(waiting_.begin(), waiting_.end());
    for (const engine::AudioSource* source : waiting) {
        // The source may have been given another clip since it began to wait.
        if (source->clip() && retried.contains(source->clip()->name())) {
            Play(*source);
        }
    }
}

std::string OpenALAudioBackend::PlayingClipOf(const engine::AudioSource& source) const {
    const auto own = own_.find(&source);
    if (own == own_.end()) {
        return {};
    }
    ALint state = AL_STOPPED;
    alGetSourcei(own->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? own->second.clip : std::string();
}

// Tries a voice that is not playing, then a new one while the pool has room, then the busy voice
// with the lowest start number. A failed creation also falls through to that last choice.
OpenALAudioBackend::Voice* OpenALAudioBackend::FreeOneShotVoice() {
    for (Voice& voice : oneShots_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            return &voice;
        }
    }
    if (oneShots_.size() < MAX_ONE_SHOTS) {
        Voice voice;
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() == AL_NO_ERROR) {
            return &oneShots_.emplace_back(voice);
        }
    }
    // With an empty pool there would be no element to take below.
    if (oneShots_.empty()) {
        return nullptr;
    }
    // Every voice is busy: the oldest one-shot gives way.
    return &*std::min_element(oneShots_.begin(), oneShots_.end(),
                              [](const Voice& a, const Voice& b) { return a.started < b.started; });
}

std::uint32_t OpenALAudioBackend::BufferFor(const engine::AudioClip& clip) {
    if (const auto known = buffers_.find(clip.name()); known != buffers_.end()) {
        return known->second;
    }
    // Inserts 0 before trying, so every early return leaves the failure on record and later
    // requests neither decode nor warn again.
    std::uint32_t& buffer = buffers_[clip.name()];
    const std::filesystem::path file = clipFiles_ ? clipFiles_(clip) : std::filesystem::path();
    if (file.empty()) {
        engine::Log::Warning("sound '" + clip.name() + "' has no file; it stays silent");
        return buffer;
    }
    DecodeResult decoded = DecodeSoundFile(file);
    if (const auto* problem = std::get_if<std::string>(&decoded)) {
        engine::Log::Warning("sound " + file.string() + " is not played: " + *problem);
        // SoundArrived is told a path, not a clip name, so the path is kept to find the clip by.
        failedFiles_[clip.name()] = file;
        return buffer;
    }
    const DecodedSound& sound = std::get<DecodedSound>(decoded);
    ALuint made = 0;
    alGetError();
    alGenBuffers(1, &made);
    // The size is in bytes: one second of 44100 Hz stereo is 88200 samples, or 176400 bytes.
    // OpenAL copies them, so the decoded sound can go when this returns. The error check below
    // covers both calls.
    alBufferData(
        made, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
        static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        if (made != 0) {
            alDeleteBuffers(1, &made);
        }
        engine::Log::Warning("sound " + file.string() + " could not be handed to the mixer");
        return buffer;
    }
    buffer = made;
    return buffer;
}

}  // namespace rollover::audio
