/*
 * Picks a decoder by the file's extension, reads the whole file into memory and returns the
 * decoder's answer, or a text saying why there is no sound.
 */
#include "Platform/Audio/SoundFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Audio/VorbisDecoder.h"
#include "Platform/Audio/WavDecoder.h"

namespace rollover::audio {

DecodeResult DecodeSoundFile(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    // The comparison is exact, so ".WAV" is refused too, before the file is opened.
    if (extension != ".wav" && extension != ".ogg") {
        return "its kind (" + extension + ") is not played; .wav and .ogg are";
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::string("it cannot be read");
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::string("reading it failed");
    }
    return extension == ".wav" ? DecodeWav(bytes) : DecodeVorbis(bytes);
}

}  // namespace rollover::audio
