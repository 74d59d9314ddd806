#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rollover::engine {

// A file of the game's content named by an authored field: the path as written, relative to
// the content root ("Cubes/2-3.cube"), and the file it resolved to, which lies inside the
// content root. An empty path means "none" (null in the file).
struct ContentPath {
    std::string path;
    std::filesystem::path resolved;

    bool empty() const { return path.empty(); }
    friend bool operator==(const ContentPath&, const ContentPath&) = default;
};

struct ContentResolution {
    std::optional<ContentPath> path;
    std::string error;  // why not, when path is empty
};

// Resolves `path` inside `root`: it must be relative, stay inside the root once `..` and
// symbolic links are resolved (std::filesystem::weakly_canonical of both, compared), and name an
// existing regular file.
ContentResolution ResolveContentPath(const std::filesystem::path& root, std::string_view path);

}  // namespace rollover::engine
