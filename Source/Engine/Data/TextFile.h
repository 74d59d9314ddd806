#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace rollover::engine {

// The whole text of a small file, or why it cannot be had. Never throws: a missing file, a
// directory, a device or a file that fails while being read all come back as a problem.
struct TextFile {
    std::optional<std::string> text;
    std::string problem;  // set when there is no text, e.g. "no such file"
};

// Cube files, scripts and dialogues are a few kilobytes; anything far larger is not one of
// them, and a cap keeps an endless device from being read forever.
inline constexpr std::size_t kMaxTextFileBytes = 1 << 20;

TextFile ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace rollover::engine
