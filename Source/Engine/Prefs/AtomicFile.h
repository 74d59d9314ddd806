#pragma once

#include <filesystem>
#include <string_view>

namespace rollover::engine {

// Replaces the file at `target` with `contents` so that a reader (or a crash at any moment)
// sees either the old file or the whole new one, never a part: the contents go to a temporary
// file in the same directory, are flushed to the disk and then renamed over the target.
// Creates the directory if needed. Throws std::system_error naming the failed step; the old
// file is then untouched and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace rollover::engine
