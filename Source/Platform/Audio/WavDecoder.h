#pragma once

#include <span>

#include "Platform/Audio/DecodedSound.h"

namespace rollover::audio {

// Reads a RIFF WAVE file's bytes: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.
// Every length in the file is checked against the bytes there are; a file that lies about
// them, or holds another kind of sound, is refused with the reason.
DecodeResult DecodeWav(std::span<const unsigned char> bytes);

}  // namespace rollover::audio
