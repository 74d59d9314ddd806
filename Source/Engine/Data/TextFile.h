#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace rollover::engine {

// The whole contents of a file, or why it cannot be had. Never throws: a missing file, a
// directory, a pipe, a device or a file that fails while being read all come back as a
// problem. The contents are bytes in a string; most readers take them as text.
struct TextFile {
    std::optional<std::string> text;
    std::string problem;  // set when there is no text, e.g. "no such file"
};

// Cube files, scripts and dialogues are a few kilobytes; anything far larger is not one of
// them, and a cap keeps memory in bounds whatever the file claims to be.
inline constexpr std::size_t kMaxTextFileBytes = 1 << 20;

// Reads only regular files (links followed): opening a named pipe would wait for a writer
// for ever, and a device may never end.
TextFile ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace rollover::engine
