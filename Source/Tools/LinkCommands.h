#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rollover {

// rollover-cubes link FILE: the address fragment that shares the cube ("#cube=...").
int RunLink(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// rollover-cubes unlink TEXT: the cube a link carries, as a cube file; exit 1 with located
// errors when the link is bad.
int RunUnlink(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rollover
