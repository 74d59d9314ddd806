#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rollover {

// `rollover-cubes soak FILE... [--actions N] [--seed N]`, given the arguments after "soak":
// seeded random rolls, drags and undos on each cube, played through the game's components.
// After every undo the cube must be as it was before the undone move, and after undoing
// everything as it started (irreversible fragments aside, which stay taken). Rolls into a
// slide that never ends are taken back while sliding. Prints what it did and how fast; the
// first divergence is reported with the moves that led to it. Returns the tool's exit status.
int RunSoak(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rollover
