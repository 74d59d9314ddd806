#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Flow/CubeIdentifier.h"

namespace rollover {

// The fewest moves each solved cube took, stored as one text of "code:moves" entries separated
// by spaces ("1-1:12 1-2:7"). Reading is lenient: an entry that does not read is dropped, so a
// damaged text costs only its damaged entries.
class BestMoves {
public:
    static BestMoves Parse(std::string_view text);
    std::string ToString() const;

    std::optional<int> Of(const CubeIdentifier& cube) const;
    // Keeps `moves` when the cube has no result yet or a worse one; returns whether it did.
    bool Record(const CubeIdentifier& cube, int moves);

private:
    std::map<std::string, int, std::less<>> best_;  // by cube code
};

}  // namespace rollover
