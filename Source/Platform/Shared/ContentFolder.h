#pragma once

#include <filesystem>
#include <optional>

#include "Engine/Prefs/FilePreferenceStore.h"

namespace rollover::frontend {

// Where the game's content is: the folder given on the command line; else $ROLLOVER_CONTENT;
// else "Content" next to the program; else share/rollover/Content beside the program's bin
// folder (an installed game: PREFIX/bin/rollover reads PREFIX/share/rollover/Content); else the
// source tree's folder the build was made from. A candidate counts only when it holds the
// loading scene. None when nothing does.
std::optional<std::filesystem::path> FindContentFolder(
    const std::optional<std::filesystem::path>& given, const std::filesystem::path& program,
    const std::filesystem::path& buildContent, const engine::FilePreferenceStore::Getenv& getenv);

// The running program's own file, for finding what lies next to it.
std::filesystem::path ProgramFile(const char* argv0);

}  // namespace rollover::frontend
