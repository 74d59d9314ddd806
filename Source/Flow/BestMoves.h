#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Flow/CubeIdentifier.h"

namespace rollover {

// The fewest moves each solved cube took, with the cube's par when it was known, stored as one
// text of "code:moves/par" entries separated by spaces ("1-1:12/12 1-2:9/7"; "1-3:5" has no par).
// Reading is lenient: an entry that does not read is dropped, so a damaged text costs only its
// damaged entries.
class BestMoves {
public:
    static BestMoves Parse(std::string_view text);
    std::string ToString() const;

    std::optional<int> Of(const CubeIdentifier& cube) const;
    // Whether the cube's best took no more than its par.
    bool InPar(const CubeIdentifier& cube) const;
    // Keeps `moves` (and the par, 0 when unknown) when the cube has no result yet or a worse
    // one; returns whether it did.
    bool Record(const CubeIdentifier& cube, int moves, int par = 0);
    // Keeps the better result of each cube from both: what two copies of the game playing on
    // one save together achieved.
    void Merge(const BestMoves& other);

    friend bool operator==(const BestMoves&, const BestMoves&) = default;

private:
    struct Result {
        int moves = 0;
        int par = 0;  // 0 when unknown

        friend bool operator==(const Result&, const Result&) = default;
    };
    // Makes `kept` the better of the two; returns whether it changed.
    static bool KeepBetter(Result& kept, const Result& offered);
    bool Offer(std::string code, const Result& offered);

    std::map<std::string, Result, std::less<>> best_;  // by cube code
};

}  // namespace rollover
