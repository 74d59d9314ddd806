#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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
    // On cubes with irreversible fragments, search over the histories an undo returns to,
    // as plainly as the rules read, instead of over excursions: slow, exponential in the par,
    // kept to check the excursion search against.
    bool searchHistories = false;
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
// every run. On cubes with irreversible fragments the search follows the chain of moves never
// undone and, between them, excursions of moves that are undone: trees of moves from a state
// of the chain, two moves an edge, that bring back the irreversible fragments they take. Its
// states are then a state and the irreversible fragments taken, and the optimal solutions
// counted are the distinct chains of moves and excursions (each excursion counted once).
SolverResult Solve(const CubeLayout& layout, const SolverOptions& options = {});
// The same search from a state reached in play; undos it finds take back only its own moves.
SolverResult SolveFrom(const PuzzleModel& model, const PuzzleState& start,
                       const SolverOptions& options = {});

namespace search {
class SearchSlices;
}

// SolveFrom a slice at a time, for a caller that must keep its frames short. The model must
// outlive the run.
class SolverRun {
public:
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    SolverRun(const PuzzleModel& model, PuzzleState start, const SolverOptions& options = {});
    // From the first state of `undoChain`, which must not be empty; the others are the states
    // that undoing the moves made before lead to, nearest first. The answer may undo those
    // moves too, one move each, where that wins sooner. The bound is the whole search's.
    SolverRun(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
              const SolverOptions& options = {});
    ~SolverRun();
    SolverRun(SolverRun&&) noexcept;
    SolverRun& operator=(SolverRun&&) noexcept;

    // Goes on for about `work` units, a unit being what a move explored costs (every other
    // step of the search charges what it costs in the same units); true once the result is
    // ready.
    bool Advance(std::size_t work);
    bool Done() const;
    // The answer, the same as SolveFrom's; only once Done.
    const SolverResult& Result() const;

private:
    std::unique_ptr<search::SearchSlices> search_;
};

}  // namespace rollover
