#include "Platform/Audio/SoundFile.h"

#include <vector>

#include "Engine/Data/TextFile.h"
#include "Platform/Audio/VorbisDecoder.h"
#include "Platform/Audio/WavDecoder.h"

namespace rollover::audio {
namespace {

// A world's track is a few hundred kilobytes of Vorbis; a file far larger would decode into
// more samples than any track of the game holds.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{64} << 20;

}  // namespace

DecodeResult DecodeSoundFile(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension != ".wav" && extension != ".ogg") {
        return "its kind (" + extension + ") is not played; .wav and .ogg are";
    }
    const engine::TextFile read = engine::ReadTextFile(file, kMaxSoundFileBytes);
    if (!read.text) {
        return read.problem;
    }
    const std::vector<unsigned char> bytes(read.text->begin(), read.text->end());
    return extension == ".wav" ? DecodeWav(bytes) : DecodeVorbis(bytes);
}

}  // namespace rollover::audio
