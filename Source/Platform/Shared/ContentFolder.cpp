#include "Platform/Shared/ContentFolder.h"

#include <system_error>
#include <vector>

#include "Engine/Runtime/SceneLoader.h"
#include "Flow/SceneNames.h"

namespace rollover::frontend {
namespace fs = std::filesystem;

namespace {

// An installed game's content, relative to the prefix it was installed into (the install rules
// put it there).
constexpr const char* kInstalledContentFolder = "share/rollover/Content";

bool HoldsContent(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / engine::SceneLoader::SceneFile(kLoadingScene), error);
}

}  // namespace

std::optional<fs::path> FindContentFolder(const std::optional<fs::path>& given,
                                          const fs::path& program, const fs::path& buildContent,
                                          const engine::FilePreferenceStore::Getenv& getenv) {
    if (given) {
        // Asked for by name: that one or none, so that a typo is not hidden by a fallback.
        return HoldsContent(*given) ? std::optional<fs::path>(*given) : std::nullopt;
    }
    if (const char* named = getenv("ROLLOVER_CONTENT"); named && *named) {
        return HoldsContent(named) ? std::optional<fs::path>(named) : std::nullopt;
    }
    std::vector<fs::path> candidates;
    if (!program.empty()) {
        const fs::path folder = program.parent_path();
        candidates.push_back(folder / "Content");
        candidates.push_back(folder.parent_path() / kInstalledContentFolder);
    }
    candidates.push_back(buildContent);
    for (const fs::path& candidate : candidates) {
        if (!candidate.empty() && HoldsContent(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

fs::path ProgramFile(const char* argv0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self;
    }
    return argv0 ? fs::absolute(argv0, error) : fs::path();
}

}  // namespace rollover::frontend
