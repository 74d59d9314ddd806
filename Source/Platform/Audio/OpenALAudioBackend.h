#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace rollover::audio {

// Plays the engine's audio sources through OpenAL (OpenAL Soft on desktops, the browser's
// implementation on the web): each source's own clip on a voice of its own, looped as the
// source says, one-shots on a small pool of voices, every sound at its source's volume. Clips
// are decoded on first use and their buffers kept for the run; a clip that cannot be found or
// decoded is reported once and stays silent until its file arrives (SoundArrived).
class OpenALAudioBackend final : public engine::AudioBackend {
public:
    // The sound file of a clip; empty when there is none.
    using ClipFiles = std::function<std::filesystem::path(const engine::AudioClip& clip)>;

    // One-shots that can sound at once; a further one takes the oldest one's voice.
    static constexpr std::size_t MAX_ONE_SHOTS = 24;

    // Opens the default output device; null when there is none, with the reason in `why`.
    static std::unique_ptr<OpenALAudioBackend> Open(ClipFiles clipFiles, std::string& why);

    ~OpenALAudioBackend() override;

    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override;
    void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip) override;
    void VolumeChanged(const engine::AudioSource& source) override;

    // Clips decoded into buffers so far (failed ones not counted).
    std::size_t BufferedClipCount() const;

    // A sound file is there now that was not, or not whole, when a clip first asked for it (the
    // browser fetches later worlds' music after the start): its clips are decoded again, and
    // every source still playing one of them starts it.
    void SoundArrived(const std::filesystem::path& file);

    // The name of the clip the source's own voice is playing; empty when it plays none.
    std::string PlayingClipOf(const engine::AudioSource& source) const;

private:
    struct Device;
    struct Voice {
        const engine::AudioSource* owner = nullptr;  // identity only
        std::uint32_t source = 0;
        std::uint64_t started = 0;
        std::string clip;  // of an own voice
    };

    OpenALAudioBackend(std::unique_ptr<Device> device, ClipFiles clipFiles);

    // 0 when the clip cannot be played.
    std::uint32_t BufferFor(const engine::AudioClip& clip);
    // Null when OpenAL gives no voice at all.
    Voice* FreeOneShotVoice();
    static void Start(Voice& voice, std::uint32_t buffer, float volume, bool loop);

    std::unique_ptr<Device> device_;
    ClipFiles clipFiles_;
    std::map<std::string, std::uint32_t, std::less<>> buffers_;  // by clip name; 0: failed
    std::map<std::string, std::filesystem::path, std::less<>> failedFiles_;  // by clip name
    // Sources told to play a clip that could not be played, until they stop.
    std::set<const engine::AudioSource*> waiting_;
    std::map<const engine::AudioSource*, Voice> own_;
    std::vector<Voice> oneShots_;
    std::uint64_t starts_ = 0;
};

}  // namespace rollover::audio
