/*
 * Checks DecodeWav on small WAV files built in memory. The Put helpers append fields to a byte
 * vector, and Wav strings them into a whole file around a given data chunk. One test compares the
 * decoded samples; the other expects a string with the reason for damaged or unsupported input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Audio/WavDecoder.h"

namespace rollover::audio {
namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as WAV stores numbers: 22050 is 0x5622 and goes out as 0x22, 0x56. Bits above
// the sixteenth are dropped.
void Put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
void PutTag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A WAV file of the given format whose data chunk holds `data`; `dataSize` overrides the size
// the chunk claims.
Bytes Wav(unsigned format, unsigned channels, unsigned bits, const Bytes& data,
          std::int64_t dataSize = -1) {
    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, 0);
    PutTag(out, "WAVE");
    PutTag(out, "LIST");  // a chunk the reader skips, of odd length
    Put32(out, 3);
    // The fourth byte is padding that the size of 3 leaves out, since RIFF chunks start at even
    // offsets; a reader stepping only 3 bytes would miss the next tag.
    out.insert(out.end(), {'a', 'b', 'c', 0});
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, format);
    Put16(out, channels);
    Put32(out, 22050);
    Put32(out, 22050 * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    PutTag(out, "data");
    // A negative dataSize means the true length; 1000 with two bytes of data makes the chunk
    // overrun the file.
    Put32(out, dataSize < 0 ? static_cast<std::uint32_t>(data.size())
                            : static_cast<std::uint32_t>(dataSize));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(WavDecoder, ReadsEachSampleFormatAsSixteenBits) {
    struct Case {
        const char* what;
        Bytes file;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // 8-bit samples are centred on 128 and scaled by 256, so 255 gives 127 * 256 = 32512. The
    // float bytes are 0.5 and -4.0, the latter clamped to -1. Five bytes of 16-bit stereo hold one
    // frame of four.
    const Case cases[] = {
        {"16-bit stereo",
         Wav(1, 2, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}),
         2,
         {1, -1, -32768, 32767}},
        {"8-bit, unsigned", Wav(1, 1, 8, {0, 128, 255}), 1, {-32768, 0, 32512}},
        {"24-bit keeps the top bytes", Wav(1, 1, 24, {0x12, 0x34, 0x12}), 1, {0x1234}},
        {"float, clamped", Wav(3, 1, 32, {0, 0, 0, 0x3F, 0, 0, 0x80, 0xC0}), 1, {16384, -32767}},
        {"a partial frame at the end is dropped", Wav(1, 2, 16, {1, 0, 2, 0, 3}), 2, {1, 2}},
    };
    for (const Case& each : cases) {
        const DecodeResult result = DecodeWav(each.file);
        const auto* sound = std::get_if<DecodedSound>(&result);
        ASSERT_NE(sound, nullptr) << each.what << ": " << std::get<std::string>(result);
        EXPECT_EQ(sound->channels, each.channels) << each.what;
        EXPECT_EQ(sound->sampleRate, 22050) << each.what;
        EXPECT_EQ(sound->samples, each.samples) << each.what;
    }
}

// A damaged file is refused with its reason and never read beyond its end (the sanitizer
// build checks that every cut of a good file is safe).
TEST(WavDecoder, RefusesDamagedAndUnsupportedFilesWithoutReadingPastTheirEnd) {
    const Bytes good = Wav(1, 1, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    struct Case {
        const char* what;
        Bytes file;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"a data chunk longer than the file", Wav(1, 1, 16, {1, 0}, 1000), "runs past the end"},
        {"compressed", Wav(2, 1, 16, {1, 0}), "compressed"},
        {"six channels", Wav(1, 6, 16, {1, 0}), "6 channels"},
        {"12-bit", Wav(1, 1, 12, {1, 0}), "12-bit"},
    };
    for (const Case& each : cases) {
        const DecodeResult result = DecodeWav(each.file);
        const auto* reason = std::get_if<std::string>(&result);
        ASSERT_NE(reason, nullptr) << each.what;
        EXPECT_NE(reason->find(each.reason), std::string::npos) << each.what << ": " << *reason;
    }
    // The good file has 64 bytes, so the cuts run from 0 to 63. From 56 on all headers are whole
    // and only samples are lost, which must be refused too.
    for (std::size_t length = 0; length < good.size(); ++length) {
        // Heap copies of exactly that length, so that a read past the end is caught.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        const DecodeResult result = DecodeWav(cut);
        EXPECT_TRUE(std::holds_alternative<std::string>(result)) << "cut at " << length;
    }
    // The uncut file decodes, so the refusals above come from the cuts alone.
    EXPECT_TRUE(std::holds_alternative<DecodedSound>(DecodeWav(good)));
}

}  // namespace
}  // namespace rollover::audio
