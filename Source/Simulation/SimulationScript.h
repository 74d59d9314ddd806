#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/Math/Int3.h"

namespace rollover {

class CubeSimulation;
class SimulationTrace;

// The commands of a simulate script.
struct RollCommand {
    engine::Int3 shift;
};
struct UndoCommand {};
struct RedoCommand {};
struct RestartCommand {};
// Asks for the next move of a shortest win from the current state.
struct HintCommand {};
// The field pressed, then each field the held pointer moves onto before the release.
struct DragCommand {
    std::vector<engine::Int3> path;
};
struct WaitCommand {
    float seconds = 0.0f;
};
using SimulationCommand = std::variant<RollCommand, UndoCommand, RedoCommand, RestartCommand,
                                       HintCommand, WaitCommand, DragCommand>;

// One script line: a command, nothing (blank or comment), or what is wrong with it.
struct ParsedLine {
    std::optional<SimulationCommand> command;
    std::string error;
};

ParsedLine ParseSimulationLine(std::string_view line);

// A position as a script writes it ("x y z"), for the messages that name one.
std::string ScriptPosition(const engine::Int3& position);

// Runs one command to its end; a refused command throws SimulationError.
// A hint changes nothing and writes to the trace: RunSimulationScript answers it.
void RunSimulationCommand(const SimulationCommand& command, CubeSimulation& simulation);

// A script may come from an endless stream; a line this long is no command.
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 16;

// Runs every line of the script, then writes the final state. A line that cannot be read or
// whose command fails is written as an error naming the line, and the script goes on; a line
// longer than kMaxScriptLineBytes is reported and ends the script. Returns the number of
// failed lines.
int RunSimulationScript(std::istream& script, CubeSimulation& simulation, SimulationTrace& trace);

}  // namespace rollover
