#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "Simulation/CubeSimulation.h"

namespace rollover {

// Plays a script on the cube of a file headless and writes the trace to `out`, a line at a
// time: the cube tool's simulate command, and the same play in the WebAssembly build, whose
// traces must agree. The script comes from its file, or from `in` when there is none or it is
// "-". What makes a file unusable goes to `err`, located; false then, and nothing is played.
bool SimulateCubeFile(const std::string& cubeFile, const std::optional<std::string>& scriptFile,
                      const SimulationOptions& options, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace rollover
