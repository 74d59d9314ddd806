#pragma once

// What every harness shares: the input as text, and a scratch file for readers that only read
// files.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace rollover::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A file of this process that each input overwrites; `name` keeps the reader's expected
// extension or file name.
inline std::filesystem::path ScratchFile(std::string_view text, const std::string& name) {
    static const std::filesystem::path directory = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() /
                                     ("rollover-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    const std::filesystem::path file = directory / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

}  // namespace rollover::fuzz
