#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// The fixture cubes of the repository, next to this folder wherever the build runs
// (ROLLOVER_CUBES_DIR overrides).
std::filesystem::path BenchCubesDirectory();

// A fixture cube's layout; throws std::runtime_error with the first located error.
CubeLayout LoadBenchCube(const std::filesystem::path& path);

// A cube and the name its file gives it: a content cube's code ("9-2") or a fixture's name.
struct NamedCube {
    std::string name;
    CubeLayout layout;
};

// Every cube of the folder, in the order of their names.
std::vector<NamedCube> LoadBenchCubes(const std::filesystem::path& directory);

// The game's cubes and the fixtures, each loaded once.
const std::vector<NamedCube>& ContentCubes();
const std::vector<NamedCube>& FixtureCubes();

// The largest fixture (faces of 5 x 5, five fragments, five vanish tiles), loaded once.
const CubeLayout& LargestBenchCube();

}  // namespace rollover
