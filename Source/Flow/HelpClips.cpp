/*
 * Gathers the clip files of one folder into a map from clip name to shared clip, which Find and
 * Names then read. FromFolder lists and sorts the files first, then reads each one, so a bad clip
 * does not hide the problems of those after it. Either every listed file is read or the call
 * throws.
 */
#include "Flow/HelpClips.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "Engine/Data/DataError.h"
#include "Flow/HelpClip.h"

namespace rollover {

HelpClips HelpClips::FromFolder(const std::filesystem::path& folder,
                                const engine::MaterialTable& materials) {
    HelpClips clips;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error-code forms report a failed listing through error instead of throwing; the loop
    // then simply ends.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == HelpClip::kExtension) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting keeps the order of problems the same between
    // runs.
    std::sort(files.begin(), files.end());
    std::vector<engine::Diagnostic> problems;
    for (const std::filesystem::path& file : files) {
        try {
            clips.Add(HelpClip::Read(file, materials));
        } catch (const engine::DataError& failed) {
            problems.insert(problems.end(), failed.diagnostics().begin(),
                            failed.diagnostics().end());
        }
    }
    if (!problems.empty()) {
        throw engine::DataError(std::move(problems));
    }
    return clips;
}

// A clip whose name is already held replaces the earlier one.
void HelpClips::Add(std::shared_ptr<const HelpClip> clip) {
    const std::string name = clip->name();
    clips_[name] = std::move(clip);
}

engine::VideoClipRef HelpClips::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : nullptr;
}

std::vector<std::string> HelpClips::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace rollover
