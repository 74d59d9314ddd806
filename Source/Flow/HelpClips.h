#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/MaterialsFile.h"
#include "Engine/Render/VideoClip.h"

namespace rollover {

class HelpClip;

// The help clips of the content by name: every `NAME.clip` of its clips folder.
class HelpClips {
public:
    // Where the clips live, relative to the content root.
    static constexpr const char* kFolder = "Clips";

    // Throws engine::DataError listing the problems of every clip that does not read. A folder
    // that does not exist holds no clips.
    static HelpClips FromFolder(const std::filesystem::path& folder,
                                const engine::MaterialTable& materials = {});

    void Add(std::shared_ptr<const HelpClip> clip);
    // The clip of that name, or none.
    engine::VideoClipRef Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<const HelpClip>, std::less<>> clips_;
};

}  // namespace rollover
