#include "BenchFixtures.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "Puzzle/CubeFileReader.h"

namespace rollover {

std::filesystem::path BenchCubesDirectory() {
    if (const char* dir = std::getenv("ROLLOVER_CUBES_DIR")) {
        return dir;
    }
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

const CubeLayout& LargestBenchCube() {
    static const CubeLayout layout = LoadBenchCube(BenchCubesDirectory() / "largest.cube");
    return layout;
}

}  // namespace rollover
