#include "Tools/Simulate.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "Engine/Core/NumberText.h"
#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulateCubeFile.h"
#include "Tools/CubeTool.h"

namespace rollover {
namespace {

constexpr const char* kUsage =
    "usage: rollover-cubes simulate FILE [SCRIPT] [--seed N] [--frame SECONDS]\n"
    "       SCRIPT is a file of roll, undo, drag and wait lines; - or none reads standard input\n";

int Usage(const std::string& problem) {
    std::cerr << "rollover-cubes simulate: " << problem << "\n" << kUsage;
    return kToolUsage;
}

// Frame times from a tenth of a millisecond to a second; beyond them a script's waits would
// take absurdly many frames or skip whole moves.
constexpr double kMinFrameTime = 0.0001;
constexpr double kMaxFrameTime = 1.0;

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
    std::optional<std::string> cubeFile;
    std::optional<std::string> scriptFile;
    SimulationOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--seed" || arg == "--frame") {
            if (i + 1 == args.size()) {
                return Usage(arg + " needs a value");
            }
            const std::string& value = args[++i];
            if (arg == "--seed") {
                const auto seed = engine::ParseWholeNumber<std::uint32_t>(value);
                if (!seed) {
                    return Usage("--seed needs a whole number from 0 to 4294967295, not '" + value +
                                 "'");
                }
                options.seed = *seed;
            } else {
                const auto frame = engine::ParseFiniteNumber(value, kMinFrameTime, kMaxFrameTime);
                if (!frame) {
                    return Usage("--frame needs seconds from 0.0001 to 1, not '" + value + "'");
                }
                options.frameTime = static_cast<float>(*frame);
            }
        } else if (arg.size() > 1 && arg.front() == '-') {
            return Usage("unknown option '" + arg + "'");
        } else if (!cubeFile) {
            cubeFile = arg;
        } else if (!scriptFile) {
            scriptFile = arg;
        } else {
            return Usage("too many files");
        }
    }
    if (!cubeFile) {
        return Usage("simulate needs a cube file");
    }

    return SimulateCubeFile(*cubeFile, scriptFile, options, std::cin, std::cout, std::cerr)
               ? kToolOk
               : kToolInvalid;
}

}  // namespace rollover
