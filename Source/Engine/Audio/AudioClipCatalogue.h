#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace rollover::engine {

// The content's sounds by short name ("world-1"), so that data files can name a clip without
// its file. A name has one clip, shared by everyone who asks for it, and the file it plays
// (none for clips made by name only, as in tests).
class AudioClipCatalogue {
public:
    // File extensions of the sounds FromFolder takes.
    static constexpr std::string_view kSoundExtensions[] = {".ogg", ".wav", ".mp3", ".flac"};

    AudioClipCatalogue() = default;

    // Every sound file directly in the folder, named by its file name without the extension;
    // an absent folder gives an empty catalogue.
    static AudioClipCatalogue FromFolder(const std::filesystem::path& folder);

    // The clip of this name, added with `file` when it is new; an existing entry is kept.
    const AudioClipRef& Add(const std::string& name, std::filesystem::path file = {});

    // Null when the name is unknown.
    AudioClipRef Find(std::string_view name) const;
    // Empty when the name is unknown or the clip has no file.
    std::filesystem::path FileOf(std::string_view name) const;

    // Sorted, for messages that list what there is.
    std::vector<std::string> Names() const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        AudioClipRef clip;
        std::filesystem::path file;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace rollover::engine
