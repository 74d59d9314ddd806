#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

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

// FindHint a slice at a time: the searches along the undo chain, one after another, each going
// on as far as the work given lets it. The model must outlive the search.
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
    // Takes a finished search's answer; true when the hint is known.
    bool Take(const SolverResult& result);

    const PuzzleModel& model_;
    std::vector<PuzzleState> chain_;
    SolverOptions options_;
    std::size_t undos_ = 0;         // the state of the chain searched from now
    std::optional<SolverRun> run_;  // the search from it
    Hint hint_;
    bool done_ = false;
};

}  // namespace rollover
