#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Int3.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

class PuzzleModel;
struct PuzzleState;

// A user's move as the solver reports it.
struct SolverMove {
    enum class Kind : std::int32_t { Roll, Undo, Drag };

    Kind kind = Kind::Roll;
    engine::Int3 shift;  // rolls only
    // Drags only: the field pressed, then each field the held pointer moves onto.
    std::vector<engine::Int3> path;

    // "roll X Y Z", "undo" or "drag X Y Z -> X Y Z -> ...", as the cube tool prints it and
    // simulate reads it.
    std::string ToString() const;

    friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

struct SolverOptions {
    std::size_t maxStates = 1'000'000;
    // Also count the distinct move sequences of the par's length that win: the search then
    // finishes the last layer before the win instead of stopping at the first win found.
    bool countOptimal = false;
};

struct SolverResult {
    bool solved = false;
    // True when the search stopped at SolverOptions::maxStates; false when it ran out of states,
    // so an unsolved cube without it cannot be won at all.
    bool bounded = false;
    int par = 0;  // the number of moves, when solved
    std::vector<SolverMove> moves;
    std::size_t statesExplored = 0;  // distinct search states reached, up to the first win
    // With SolverOptions::countOptimal, the number of distinct winning move sequences of `par`
    // moves (saturating); 0 otherwise.
    std::uint64_t optimalSolutions = 0;
};

// Breadth-first search for the fewest user moves that win the cube. A move is a roll the arrows
// offer, or a whole drag of one movable tile to a free field it can reach step by step on its
// face (the drag reported by a shortest way there); on cubes with irreversible fragments also an
// undo, since collecting such a fragment (falling into a hole for it, say) and undoing the roll
// keeps it. Moves are tried in a fixed order (rolls, drags, undo), so the answer is the same on
// every run. Where undo is a move the search has to tell
// apart equal states with different histories to undo, so it grows much faster with the par.
SolverResult Solve(const CubeLayout& layout, const SolverOptions& options = {});
// The same search from a state reached in play; undos it finds take back only its own moves.
SolverResult SolveFrom(const PuzzleModel& model, const PuzzleState& start,
                       const SolverOptions& options = {});

}  // namespace rollover
