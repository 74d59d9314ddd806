#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "Puzzle/Model/PuzzleState.h"
#include "Puzzle/Model/Solver.h"

namespace rollover {

class PuzzleModel;

// What to do next: the first move of a shortest win from where the play stands, undoing moves
// already made where that wins sooner (an undo counts as a move, as in the par).
struct Hint {
    std::optional<SolverMove> move;
    int par = 0;    // with a move: the fewest moves that win from here, undos included
    int undos = 0;  // with a move: how many undos the win begins with
    // No move: the search stopped at its bound, so "no win" is not certain.
    bool bounded = false;
};

// `undoChain` holds the state of the play now, then each state a further undo would lead to,
// nearest first (what ReplayedStates gives for a cube). One search over all of it, bounded by
// `options` as a whole.
Hint FindHint(const PuzzleModel& model, std::span<const PuzzleState> undoChain,
              const SolverOptions& options = {});

// FindHint a slice at a time. The model must outlive the search.
class HintSearch {
public:
    HintSearch(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
               const SolverOptions& options = {});

    // Goes on for about `work` units (SolverRun's); true once the hint is ready.
    bool Advance(std::size_t work);
    bool Done() const { return done_; }
    // The hint, the same as FindHint's; only once Done.
    const Hint& Result() const;

private:
    void Take(const SolverResult& result);

    std::optional<SolverRun> run_;  // none for an empty chain
    Hint hint_;
    bool done_ = false;
};

}  // namespace rollover
