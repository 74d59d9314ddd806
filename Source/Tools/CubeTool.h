#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// Exit statuses of rollover-cubes.
inline constexpr int kToolOk = 0;
inline constexpr int kToolInvalid = 1;              // a file is not a valid cube
inline constexpr int kToolUsage = cli::kUsageExit;  // the command line was wrong
inline constexpr int kToolUnsolved = 3;             // solve found no win within its bound
inline constexpr int kToolRulesBroken = 4;  // analyze --check found cubes that break the rules

// Loads a cube file, printing its errors to `err`; nullopt when it has any.
std::optional<CubeLayout> LoadCube(const std::string& file, std::ostream& err);

// The command line of one of the tool's commands ("solve", ...): its usage and help are the
// command's own, and its refusals name it.
cli::CommandLine CubeCommandLine(std::string_view command);

// Runs one command of the cube tool; `args` are the arguments after the program name.
int RunCubeTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rollover
