/*
 * Decodes a whole Ogg Vorbis stream with stb_vorbis and copies the result into a DecodedSound, or
 * returns the reason as text.
 */
#include "Platform/Audio/VorbisDecoder.h"

#include <climits>
#include <cstdlib>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace rollover::audio {

DecodeResult DecodeVorbis(std::span<const unsigned char> bytes) {
    // The library takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::string("it is too large");
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &sampleRate, &decoded);
    // The decoder allocates with malloc.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) {
        return std::string("it is not an Ogg Vorbis stream that can be decoded");
    }
    if (channels != 1 && channels != 2) {
        return "it has " + std::to_string(channels) + " channels; 1 or 2 are played";
    }
    DecodedSound sound;
    sound.channels = channels;
    sound.sampleRate = sampleRate;
    // The library counts frames per channel: 1000 stereo frames are 2000 interleaved samples.
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    sound.samples.assign(decoded, decoded + count);
    return sound;
}

}  // namespace rollover::audio
