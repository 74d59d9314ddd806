// Simulate scripts, run on a small cube: every line is parsed and its command played.
#include <sstream>

#include "Fuzz/FuzzInput.h"
#include "Puzzle/CubeFileReader.h"
#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulationScript.h"
#include "Simulation/SimulationTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rollover::CubeLayout layout = [] {
        auto parsed = rollover::LoadCubeFile(std::string(ROLLOVER_FIXTURES_DIR) +
                                             "/Cubes/drag-fragment.cube");
        return std::move(*parsed.layout);
    }();
    // Long scripts only repeat what short ones find, a hundred times slower.
    if (size > 512) {
        return -1;
    }
    // A coarse frame keeps the waits and the moves short.
    rollover::CubeSimulation simulation(layout, {0.05f, 0});
    std::size_t written = 0;
    rollover::SimulationTrace trace(
        simulation, [&written](const std::string& line) { written += line.size(); });
    std::istringstream script{std::string(rollover::fuzz::AsText(data, size))};
    rollover::RunSimulationScript(script, simulation, trace);
    return 0;
}
