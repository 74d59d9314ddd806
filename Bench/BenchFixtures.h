#pragma once

#include <filesystem>

#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// The fixture cubes of the repository, next to this folder wherever the build runs
// (ROLLOVER_CUBES_DIR overrides).
std::filesystem::path BenchCubesDirectory();

// A fixture cube's layout; throws std::runtime_error with the first located error.
CubeLayout LoadBenchCube(const std::filesystem::path& path);

// The largest fixture (faces of 5 x 5, five fragments, five vanish tiles), loaded once.
const CubeLayout& LargestBenchCube();

}  // namespace rollover
