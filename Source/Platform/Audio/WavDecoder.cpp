/*
 * Converts a WAV file held in memory to 16-bit samples. DecodeWav checks the RIFF header and walks
 * the chunks with a bounded cursor: the format chunk is validated into a Format, the first data
 * chunk is converted sample by sample and ends the walk, and other chunks are passed over. The
 * format has to come before the data. SampleAt does no checks of its own and relies on ReadFormat
 * having refused the sample sizes it cannot convert.
 */
#include "Platform/Audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace rollover::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads little-endian values from a span and never past its end.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    // The position never passes the end, so this cannot wrap around. Take keeps to that only if
    // the caller has asked Has first.
    std::size_t remaining() const { return bytes_.size() - at_; }
    bool Has(std::size_t count) const { return count <= remaining(); }

    // The view points into the input bytes and lasts only as long as they do. With fewer than four
    // bytes left, the position does not move.
    std::optional<std::string_view> Tag() {
        if (!Has(4)) {
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(bytes_.data() + at_);
        at_ += 4;
        return std::string_view(text, 4);
    }
    std::optional<std::uint32_t> U32() {
        if (!Has(4)) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        // Goes from the last byte down, so the first ends up lowest: 44 AC 00 00 in hex gives
        // 0xAC44, which is 44100.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
        }
        at_ += 4;
        return value;
    }
    // Only after Has(count).
    std::span<const unsigned char> Take(std::size_t count) {
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    // Stops at the end instead of failing, so a last chunk without its padding byte is accepted.
    void Skip(std::size_t count) { at_ += std::min(count, remaining()); }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

// Does not check its range: the caller makes sure that the byte after `at` exists too.
std::uint16_t U16At(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
std::uint32_t U32At(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16At(bytes, at)) |
           (static_cast<std::uint32_t>(U16At(bytes, at + 2)) << 16);
}

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// Returns the problem, so an empty result means success. `format` may be partly filled on failure,
// which is why DecodeWav passes a scratch one and copies it only afterwards.
std::optional<std::string> ReadFormat(std::span<const unsigned char> chunk, Format& format) {
    if (chunk.size() < 16) {
        return "its format chunk is too short";
    }
    format.encoding = U16At(chunk, 0);
    format.channels = U16At(chunk, 2);
    const std::uint32_t rate = U32At(chunk, 4);
    format.blockAlign = U16At(chunk, 12);
    format.bitsPerSample = U16At(chunk, 14);
    if (format.encoding == kFormatExtensible) {
        // The sub-format's first two bytes are the plain format code.
        if (chunk.size() < 26) {
            return "its extensible format chunk is too short";
        }
        // Reads bytes 24 and 25, hence the minimum of 26 above.
        format.encoding = U16At(chunk, 24);
    }
    if (format.encoding != kFormatPcm && format.encoding != kFormatFloat) {
        return "it is compressed (format " + std::to_string(format.encoding) +
               "); only PCM and float samples are read";
    }
    if (format.channels != 1 && format.channels != 2) {
        return "it has " + std::to_string(format.channels) + " channels; 1 or 2 are read";
    }
    // The upper bound also makes sure that the rate fits the int it is cast to.
    if (rate == 0 || rate > 384000) {
        return "its sample rate " + std::to_string(rate) + " is not a rate";
    }
    format.sampleRate = static_cast<int>(rate);
    const bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                         format.bitsPerSample == 24 || format.bitsPerSample == 32;
    if ((format.encoding == kFormatPcm && !pcmBits) ||
        (format.encoding == kFormatFloat && format.bitsPerSample != 32)) {
        return "its " + std::to_string(format.bitsPerSample) + "-bit samples are not read";
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. This also rules out a block size of 0, by which
    // DecodeWav would divide, and any gaps between samples.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return "its block size does not match its channels and sample size";
    }
    return std::nullopt;
}

std::int16_t SampleAt(const unsigned char* at, const Format& format) {
    switch (format.bitsPerSample) {
        case 8:  // unsigned
            // The middle value 128 becomes 0, while 0 becomes -32768 and 255 becomes 32512.
            return static_cast<std::int16_t>((at[0] - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(at[0] | (at[1] << 8));
        case 24:  // the top two bytes
            return static_cast<std::int16_t>(at[1] | (at[2] << 8));
        default:
            break;
    }
    const std::uint32_t bits =
        static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
        (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
    if (format.encoding == kFormatFloat) {
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // Clamping does not remove a NaN, and rounding one has no defined result; infinities
        // become silence here as well.
        if (!std::isfinite(value)) {
            return 0;
        }
        // Clamping first keeps louder values from wrapping in the cast: 1.5 gives 32767, as 1.0
        // does.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    // Keeps the top 16 of the 32 bits.
    return static_cast<std::int16_t>(bits >> 16);
}

}  // namespace

DecodeResult DecodeWav(std::span<const unsigned char> bytes) {
    Reader file(bytes);
    const auto riff = file.Tag();
    const auto riffSize = file.U32();
    const auto wave = file.Tag();
    if (!riff || *riff != "RIFF" || !riffSize || !wave || *wave != "WAVE") {
        return std::string("it is not a RIFF WAVE file");
    }
    std::optional<Format> format;
    while (file.remaining() > 0) {
        const auto tag = file.Tag();
        const auto size = file.U32();
        if (!tag || !size) {
            return std::string("it ends inside a chunk header");
        }
        // Take relies on this check, as the size comes from the file itself.
        if (!file.Has(*size)) {
            return "its '" + std::string(*tag) + "' chunk runs past the end of the file";
        }
        const std::span<const unsigned char> chunk = file.Take(*size);
        file.Skip(*size % 2);  // chunks are padded to an even length
        if (*tag == "fmt ") {
            Format read;
            if (auto problem = ReadFormat(chunk, read)) {
                return *problem;
            }
            format = read;
        } else if (*tag == "data") {
            if (!format) {
                return std::string("its sound data comes before its format");
            }
            DecodedSound sound;
            sound.channels = format->channels;
            sound.sampleRate = format->sampleRate;
            const auto frameBytes = static_cast<std::size_t>(format->blockAlign);
            // Only whole frames count: 10 bytes at 4 per frame make 2 frames, and the last 2 bytes
            // are dropped.
            const std::size_t frames = chunk.size() / frameBytes;
            const auto sampleBytes = static_cast<std::size_t>(format->bitsPerSample / 8);
            sound.samples.reserve(frames * static_cast<std::size_t>(sound.channels));
            // Steps by sample, not by frame, so the channels stay interleaved as in the file.
            for (std::size_t at = 0; at + sampleBytes <= frames * frameBytes; at += sampleBytes) {
                sound.samples.push_back(SampleAt(chunk.data() + at, *format));
            }
            return sound;
        }
    }
    // Reached when the chunks run out before any sound data was met.
    return std::string(format ? "it has no sound data" : "it has no format chunk");
}

}  // namespace rollover::audio
