#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "Platform/Desktop/DesktopOptions.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover::desktop {

// Where a run finds its things.
struct DesktopPaths {
    std::filesystem::path content;
    std::filesystem::path preferences;
    // The cube of --cube, read before the window opens; none plays the stored cube.
    std::shared_ptr<const CubeLayout> visitor;
};

// Opens the window and runs the game in it from the loading scene until the window is closed.
// Returns the program's exit code: 0 when the user closed the window, 1 when there is no
// display or the game could not start (said on `err` in one line). Content that does not load
// is also said in the window, until it is closed.
int RunDesktopGame(const DesktopOptions& options, const DesktopPaths& paths, std::ostream& out,
                   std::ostream& err);

}  // namespace rollover::desktop
