#pragma once

#include <filesystem>

#include "Platform/Audio/DecodedSound.h"

namespace rollover::audio {

// Reads and decodes a sound file, by its extension: .wav or .ogg.
DecodeResult DecodeSoundFile(const std::filesystem::path& file);

}  // namespace rollover::audio
