#pragma once

#include <optional>
#include <span>

#include "Puzzle/Model/PuzzleState.h"
#include "Puzzle/Model/Solver.h"

namespace rollover {

class PuzzleModel;

// What to do next: the first move of a shortest win from where the play stands, or, when no win
// is left from there (an irreversible fragment fell), how many undos lead back to a state that
// has one.
struct Hint {
    std::optional<SolverMove> move;
    int par = 0;           // with a move: the fewest moves that win from here
    int undos = 0;         // without a move: undos to a winnable state; 0 when none has one
    bool bounded = false;  // a search stopped at its bound, so "no win" is not certain
};

// `undoChain` holds the state of the play now, then each state a further undo would lead to,
// nearest first (what ReplayedStates gives for a cube). Each search is bounded by `options`.
Hint FindHint(const PuzzleModel& model, std::span<const PuzzleState> undoChain,
              const SolverOptions& options = {});

}  // namespace rollover
