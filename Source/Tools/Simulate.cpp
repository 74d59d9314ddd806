#include "Tools/Simulate.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "Engine/Data/TextFile.h"
#include "Puzzle/CubeFileReader.h"
#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulationScript.h"
#include "Simulation/SimulationTrace.h"
#include "Tools/CubeTool.h"

namespace rollover {
namespace {

// Frame times from a tenth of a millisecond to a second; beyond them a script's waits would
// take absurdly many frames or skip whole moves.
constexpr double kMinFrameTime = 0.0001;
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
    const std::optional<std::string> scriptFile =
        files.size() == 2 ? std::optional(files[1]) : std::nullopt;

    const std::optional<CubeLayout> layout = LoadCube(cubeFile, std::cerr);
    if (!layout) {
        return kToolInvalid;
    }

    std::istringstream scriptStream;
    const bool fromStandardInput = !scriptFile || *scriptFile == "-";
    if (!fromStandardInput) {
        // Read whole, so that a directory or a device is refused like a missing file.
        engine::TextFile script = engine::ReadTextFile(*scriptFile);
        if (!script.text) {
            std::cerr << *scriptFile << ":1:1: " << script.problem << "\n";
            return kToolInvalid;
        }
        scriptStream.str(std::move(*script.text));
    }

    std::optional<CubeSimulation> simulation;
    try {
        simulation.emplace(*layout, options);
    } catch (const SimulationError& failure) {
        std::cerr << cubeFile << ":1:1: " << failure.what() << "\n";
        return kToolInvalid;
    }
    SimulationTrace trace(*simulation, [](const std::string& line) { std::cout << line << "\n"; });
    RunSimulationScript(fromStandardInput ? std::cin : scriptStream, *simulation, trace);
    std::cout.flush();
    return kToolOk;
}

}  // namespace rollover
