#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rollover::desktop {

// What the command line asks of the window.
struct DesktopOptions {
    // Window size in screen coordinates; ignored with fullscreen.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Adds the developer keys (E and W), which then no longer roll.
    bool development = false;
    // Prints what happens as JSON lines on standard output.
    bool trace = false;
    // Closes the window after this many seconds (for tests); none: when the user closes it.
    std::optional<double> quitAfter;
    std::optional<std::filesystem::path> content;
    std::uint32_t seed = 0;
};

// The options, or what to print: the help text (exit 0) or an error (exit 2).
struct ParsedOptions {
    std::optional<DesktopOptions> options;
    std::string message;
    int exitCode = 0;
};

ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args);

extern const char* const kDesktopUsage;

}  // namespace rollover::desktop
