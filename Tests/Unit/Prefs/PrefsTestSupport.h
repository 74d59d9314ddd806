/*
 * Helpers for tests that touch the disk and the log: a scratch directory that cleans up after
 * itself, a recorder for warnings and errors, and whole-file reading and writing in binary mode,
 * so that bytes compare exactly.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace rollover::engine::testing {

// A fresh directory for one test, removed with everything in it afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // Must be a modifiable string: mkdtemp replaces the six X's in place, and the result is
        // the path kept below.
        std::string pattern = (std::filesystem::temp_directory_path() / "rollover-prefs-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path_ = pattern;
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        // The overload with an error code does not report failures by throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

    // Names of everything in the directory, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Everything logged while it lives.
class LogCapture {
public:
    LogCapture()
        : sink_([this](LogLevel level, std::string_view message) {
              if (level == LogLevel::Warning) {
                  // Copied, since the view need not outlive the call. Messages of other levels are
                  // dropped.
                  warnings.emplace_back(message);
              } else if (level == LogLevel::Error) {
                  errors.emplace_back(message);
              }
          }) {}

    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    // Declared last, so the lists exist before the first message can arrive and are still there
    // when the sink goes.
    ScopedLogSink sink_;
};

// A file that cannot be opened reads as empty.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is written out when the
    // function returns.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace rollover::engine::testing
