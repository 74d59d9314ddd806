/*
 * Loads cube files for the benchmarks and stops at the first one that fails. Folder loads pass
 * each file through LoadBenchCube, which turns a parse failure into an exception. The shared sets
 * sit in function statics, filled on first call.
 */
#include "BenchFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "Puzzle/CubeFileReader.h"

namespace rollover {

std::filesystem::path BenchCubesDirectory() {
    if (const char* dir = std::getenv("ROLLOVER_CUBES_DIR")) {
        return dir;
    }
    // Two parent steps lead from this source file through its folder to the root that holds Tests.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "Tests" / "Fixtures" /
           "Cubes";
}

CubeLayout LoadBenchCube(const std::filesystem::path& path) {
    CubeParseResult result = LoadCubeFile(path);
    if (!result.layout) {
        throw std::runtime_error(result.errors.empty() ? path.string() + ": does not load"
                                                       : result.errors.front().ToString());
    }
    return std::move(*result.layout);
}

std::vector<NamedCube> LoadBenchCubes(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().extension() == ".cube") {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no set order, so sorting keeps runs alike. The order is textual:
    // "9-10" comes before "9-2".
    std::sort(paths.begin(), paths.end());
    std::vector<NamedCube> cubes;
    for (const auto& path : paths) {
        cubes.push_back({path.stem().string(), LoadBenchCube(path)});
    }
    return cubes;
}

const std::vector<NamedCube>& ContentCubes() {
    // Lives until the program exits, so callers may keep references to its cubes.
    static const std::vector<NamedCube> cubes =
        LoadBenchCubes(std::filesystem::path(ROLLOVER_BENCH_CONTENT_DIR) / "Cubes");
    return cubes;
}

const std::vector<NamedCube>& FixtureCubes() {
    static const std::vector<NamedCube> cubes = LoadBenchCubes(BenchCubesDirectory());
    return cubes;
}

const CubeLayout& LargestBenchCube() {
    static const CubeLayout layout = LoadBenchCube(BenchCubesDirectory() / "largest.cube");
    return layout;
}

}  // namespace rollover
