/*
 * Turns a clip's name into a file path, trying the content folder first and the Sounds catalogue
 * second.
 */
#include "Platform/Shared/ClipFiles.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Data/ContentPath.h"

namespace rollover::frontend {

// The catalogue is built from content_, which therefore has to stay declared before sounds_.
ClipFiles::ClipFiles(std::filesystem::path content)
    : content_(std::move(content)),
      sounds_(engine::AudioClipCatalogue::FromFolder(content_ / "Sounds")) {}

std::filesystem::path ClipFiles::operator()(const engine::AudioClip& clip) const {
    if (const engine::ContentResolution found = engine::ResolveContentPath(content_, clip.name());
        found.path) {
        return found.path->resolved;
    }
    return sounds_.FileOf(clip.name());
}

}  // namespace rollover::frontend
