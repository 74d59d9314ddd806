/*
 * Checks the command line of `simulate` and leaves the play itself to SimulateCubeFile. The words
 * are told apart by their order alone: the first is the cube file, the second, if there is one,
 * the script. It works on the process's own standard streams instead of streams passed in.
 */
#include "Tools/Simulate.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulateCubeFile.h"
#include "Tools/CubeTool.h"

namespace rollover {
namespace {

// Frame times from a tenth of a millisecond to a second; beyond them a script's waits would
// take absurdly many frames or skip whole moves.
constexpr double kMinFrameTime = 0.0001;
// One second of play is 10000 frames at the lower limit and a single frame at the upper.
constexpr double kMaxFrameTime = 1.0;

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    SimulationOptions options;
    cli::CommandLine line = CubeCommandLine("simulate");
    line.Words("FILE", files, "the cube file, then the script");
    line.Seed("--seed", options.seed, "seed of the game's random draws (default 0)");
    line.Number("--frame", options.frameTime, kMinFrameTime, kMaxFrameTime,
                "seconds from 0.0001 to 1", "seconds a frame lasts (default 1/60)");
    if (const std::optional<int> exit = line.Parse(args, std::cout, std::cerr)) {
        return *exit;
    }
    if (files.empty()) {
        return line.Refuse("simulate needs a cube file", std::cerr);
    }
    if (files.size() > 2) {
        return line.Refuse("too many files", std::cerr);
    }
    const std::string& cubeFile = files[0];
    // With one word the script is handed on as nullopt, along with standard input.
    const std::optional<std::string> scriptFile =
        files.size() == 2 ? std::optional(files[1]) : std::nullopt;

    return SimulateCubeFile(cubeFile, scriptFile, options, std::cin, std::cout, std::cerr)
               ? kToolOk
               : kToolInvalid;
}

}  // namespace rollover
