/*
 * Turns a relative content path into a checked file under the root, returning either the path or
 * an error text. Cheap checks on the string come first, then both paths are made canonical and
 * compared, and the file test comes last.
 */
#include "Engine/Data/ContentPath.h"

#include <system_error>

namespace rollover::engine {

ContentResolution ResolveContentPath(const std::filesystem::path& root, std::string_view path) {
    namespace fs = std::filesystem;
    const std::string quoted = "\"" + std::string(path) + "\"";
    if (path.empty()) {
        return {std::nullopt, "expected a path inside the content root, got an empty string"};
    }
    const fs::path relative = fs::path(std::string(path));
    // Joining an absolute path to the base would replace the base.
    if (relative.has_root_path()) {
        return {std::nullopt, "content path " + quoted +
                                  " is absolute: expected a path relative to the content root"};
    }
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) {
        return {std::nullopt, "content root \"" + root.string() + "\" cannot be resolved"};
    }
    const fs::path full = fs::weakly_canonical(base / relative, error);
    if (error) {
        return {std::nullopt, "content path " + quoted + " cannot be resolved"};
    }
    // Inside means: the root's components are a prefix of the file's, and something follows.
    auto b = base.begin();
    auto f = full.begin();
    // Comparing whole components keeps "Content2/a" from passing as inside "Content", which a
    // plain string prefix would allow.
    for (; b != base.end() && f != full.end() && *b == *f; ++b, ++f) {
    }
    // A trailing separator on the root yields an empty last component, which counts as reached.
    const bool rootReached = b == base.end() || b->empty();
    if (rootReached && (f == full.end() || f->empty())) {
        return {std::nullopt, "content path " + quoted + " is the content root itself, not a file"};
    }
    if (!rootReached) {
        return {std::nullopt, "content path " + quoted + " leaves the content root"};
    }
    if (!fs::is_regular_file(full, error)) {
        return {std::nullopt, "content file " + quoted + " not found in the content root \"" +
                                  root.string() + "\""};
    }
    // The stored path is normalized, so "Cubes/../a.cube" becomes "a.cube".
    return {ContentPath{relative.lexically_normal().generic_string(), full}, {}};
}

}  // namespace rollover::engine
