#pragma once

#include <span>

#include "Platform/Audio/DecodedSound.h"

namespace rollover::audio {

// Decodes an Ogg Vorbis file's bytes whole (mono or stereo).
DecodeResult DecodeVorbis(std::span<const unsigned char> bytes);

}  // namespace rollover::audio
