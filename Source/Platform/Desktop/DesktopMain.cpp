// The desktop front end: the game in a window, with sound, the keyboard and the mouse.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Prefs/FilePreferenceStore.h"
#include "Platform/Desktop/DesktopGame.h"
#include "Platform/Desktop/DesktopOptions.h"
#include "Platform/Shared/ContentFolder.h"
#include "Platform/Shared/VisitingCube.h"

using namespace rollover;

// Each step can end the run before a window exists: the options with their own exit status, then a
// missing content folder or a bad cube with 1. After that the result of RunDesktopGame becomes the
// program's.
int main(int argc, char** argv) {
    const auto parsed = desktop::ParseDesktopOptions(
        std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (const int* exit = std::get_if<int>(&parsed)) {
        return *exit;
    }
    const desktop::DesktopOptions& options = std::get<desktop::DesktopOptions>(parsed);
    // One environment lookup serves both the content search and the preferences path; it gives
    // null for a name that is not set, as std::getenv does.
    const auto getenv = [](const char* name) -> const char* { return std::getenv(name); };
    const auto content = frontend::FindContentFolder(
        options.content, frontend::ProgramFile(argc > 0 ? argv[0] : nullptr), ROLLOVER_CONTENT_DIR,
        getenv);
    if (!content) {
        std::cerr << "rollover: no content folder (one holding "
                  << "Scenes/Loading.json): give one with --content DIR or ROLLOVER_CONTENT\n";
        return 1;
    }
    desktop::DesktopPaths paths{*content, engine::FilePreferenceStore::DefaultPath(getenv),
                                nullptr};
    if (options.cube) {
        // A bad cube or link ends the run before anything is opened or stored.
        CubeParseResult cube = frontend::ReadVisitingCube(*options.cube);
        for (const engine::Diagnostic& error : cube.errors) {
            std::cerr << error.ToString() << "\n";
        }
        // The layout may be dereferenced only once Ok holds, so this test has to stay ahead of the
        // move below.
        if (!cube.Ok()) {
            return 1;
        }
        // Moving the layout into shared storage lets paths keep it after the parse result ends
        // with this block.
        paths.visitor = std::make_shared<const CubeLayout>(std::move(*cube.layout));
    }
    return desktop::RunDesktopGame(options, paths, std::cout, std::cerr);
}
