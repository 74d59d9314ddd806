#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rollover::audio {

// A whole sound in memory as 16-bit signed samples, channels interleaved: what a back end
// hands to its mixer.
struct DecodedSound {
    int channels = 1;  // 1 or 2
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// A decoder's answer: the sound, or why the bytes are not one.
using DecodeResult = std::variant<DecodedSound, std::string>;

}  // namespace rollover::audio
