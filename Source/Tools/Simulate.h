#pragma once

#include <string>
#include <vector>

namespace rollover {

// `rollover-cubes simulate FILE [SCRIPT] [--seed N] [--frame SECONDS]`, given the arguments
// after "simulate". Returns the tool's exit status.
int RunSimulate(const std::vector<std::string>& args);

}  // namespace rollover
