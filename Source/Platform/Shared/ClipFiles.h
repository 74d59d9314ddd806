#pragma once

#include <filesystem>

#include "Engine/Audio/AudioClipCatalogue.h"

namespace rollover::engine {
class AudioClip;
}

namespace rollover::frontend {

// The sound file of a clip: scenes name clips by their path in the content folder
// ("Sounds/end-song.ogg"), the worlds file by the short name of a file in its Sounds folder
// ("world-1").
class ClipFiles {
public:
    explicit ClipFiles(std::filesystem::path content);

    // Empty when there is none.
    std::filesystem::path operator()(const engine::AudioClip& clip) const;

private:
    std::filesystem::path content_;
    engine::AudioClipCatalogue sounds_;
};

}  // namespace rollover::frontend
