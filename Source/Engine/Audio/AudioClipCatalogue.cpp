/*
 * Builds and queries a map from short names to shared clips and their files. FromFolder feeds Add,
 * and the lookups never create entries: an unknown name yields a null clip or an empty path.
 */
#include "Engine/Audio/AudioClipCatalogue.h"

#include <algorithm>
#include <system_error>

namespace rollover::engine {

AudioClipCatalogue AudioClipCatalogue::FromFolder(const std::filesystem::path& folder) {
    AudioClipCatalogue catalogue;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        const std::string extension = file.extension().string();
        // The comparison is exact, case included: ".ogg" matches, ".OGG" does not.
        const bool isSound = std::find(std::begin(kSoundExtensions), std::end(kSoundExtensions),
                                       extension) != std::end(kSoundExtensions);
        if (isSound && entry.is_regular_file(error)) {
            // "step.ogg" and "step.wav" share the stem "step", so whichever is iterated first
            // keeps the name.
            catalogue.Add(file.stem().string(), file);
        }
    }
    return catalogue;
}

const AudioClipRef& AudioClipCatalogue::Add(const std::string& name, std::filesystem::path file) {
    // One lookup both finds an existing entry and reserves a blank one, which is filled only when
    // new. Map nodes stay put, so the returned reference survives later additions.
    auto [where, added] = entries_.try_emplace(name);
    if (added) {
        where->second = Entry{MakeAudioClip(name), std::move(file)};
    }
    return where->second.clip;
}

AudioClipRef AudioClipCatalogue::Find(std::string_view name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second.clip;
}

std::filesystem::path AudioClipCatalogue::FileOf(std::string_view name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? std::filesystem::path() : found->second.file;
}

std::vector<std::string> AudioClipCatalogue::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace rollover::engine
