#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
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
    // A cube to play in place of the stored one: a cube file, or a link that carries a cube.
    std::optional<std::string> cube;
    std::uint32_t seed = 0;
};

// The options, or the exit status when the command line ends the program: 0 after the help
// (printed to `out`), 2 after a refusal (printed to `err`).
std::variant<DesktopOptions, int> ParseDesktopOptions(const std::vector<std::string>& args,
                                                      std::ostream& out, std::ostream& err);

}  // namespace rollover::desktop
