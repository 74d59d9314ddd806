/*
 * Runs in one pass: cube file, script source, simulation, then play, returning false at the first
 * of the first three that fails. Both files are read before the simulation is made, and once play
 * begins the result is true however the script's commands turn out.
 */
#include "Simulation/SimulateCubeFile.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "Engine/Core/Diagnostic.h"
#include "Engine/Data/TextFile.h"
#include "Puzzle/CubeFileReader.h"
#include "Simulation/SimulationScript.h"
#include "Simulation/SimulationTrace.h"

namespace rollover {

bool SimulateCubeFile(const std::string& cubeFile, const std::optional<std::string>& scriptFile,
                      const SimulationOptions& options, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    CubeParseResult cube = LoadCubeFile(cubeFile);
    // Errors are printed even when a layout came out; only a missing layout stops the run.
    for (const engine::Diagnostic& error : cube.errors) {
        err << error.ToString() << "\n";
    }
    if (!cube.layout) {
        return false;
    }

    std::istringstream scriptStream;
    const bool fromInput = !scriptFile || *scriptFile == "-";
    if (!fromInput) {
        // Read whole, so that a directory or a device is refused like a missing file.
        engine::TextFile script = engine::ReadTextFile(*scriptFile);
        if (!script.text) {
            err << *scriptFile << ":1:1: " << script.problem << "\n";
            return false;
        }
        scriptStream.str(std::move(*script.text));
    }

    // An optional lets the simulation be built inside the try and outlive it, since it can be
    // neither copied nor moved.
    std::optional<CubeSimulation> simulation;
    try {
        simulation.emplace(*cube.layout, options);
    } catch (const SimulationError& failure) {
        err << cubeFile << ":1:1: " << failure.what() << "\n";
        return false;
    }
    SimulationTrace trace(*simulation, [&out](const std::string& line) { out << line << "\n"; });
    RunSimulationScript(fromInput ? in : scriptStream, *simulation, trace);
    out.flush();
    return true;
}

}  // namespace rollover
