#pragma once

#include <filesystem>

#include "Puzzle/Layout/CubeFileParser.h"

namespace rollover {

// Reads the file at `path`; a file that cannot be read is reported as one error at 1:1. The
// parser stays free of files: it reads text.
CubeParseResult LoadCubeFile(const std::filesystem::path& path);

}  // namespace rollover
