// Cube files: the level designer's text format.
#include "Fuzz/FuzzInput.h"
#include "Puzzle/Layout/CubeFileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rollover::ParseCubeFile(rollover::fuzz::AsText(data, size), "fuzz.cube");
    return 0;
}
