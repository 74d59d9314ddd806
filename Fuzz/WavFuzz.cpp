// WAV decoding: a sound file's bytes, whatever they claim about their own lengths.
#include <cstdlib>
#include <span>
#include <variant>

#include "Platform/Audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rollover::audio::DecodeResult result =
        rollover::audio::DecodeWav(std::span<const unsigned char>(data, size));
    if (const auto* sound = std::get_if<rollover::audio::DecodedSound>(&result)) {
        // What the mixer is handed must be whole frames of one or two channels at a real rate.
        const bool whole = (sound->channels == 1 || sound->channels == 2) &&
                           sound->sampleRate > 0 &&
                           sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0;
        if (!whole) {
            std::abort();
        }
    }
    return 0;
}
