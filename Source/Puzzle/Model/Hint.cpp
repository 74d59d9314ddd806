/*
 * Turns a solver run over the undo chain into a hint: the win's first move, its length and its
 * leading undos. HintSearch feeds the run slice by slice, and FindHint does it in one unlimited
 * slice.
 */
#include "Puzzle/Model/Hint.h"

#include <stdexcept>

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

Hint FindHint(const PuzzleModel& model, std::span<const PuzzleState> undoChain,
              const SolverOptions& options) {
    HintSearch search(model, {undoChain.begin(), undoChain.end()}, options);
    search.Advance(SolverRun::kUnlimited);
    return search.Result();
}

HintSearch::HintSearch(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
                       const SolverOptions& options)
    : done_(undoChain.empty()) {
    if (!done_) {
        run_.emplace(model, std::move(undoChain), options);
    }
}

bool HintSearch::Advance(std::size_t work) {
    // done_ is tested first because run_ is empty for an empty chain and after the reset below;
    // the result is taken before that reset destroys the run.
    if (!done_ && run_->Advance(work)) {
        Take(run_->Result());
        run_.reset();
        done_ = true;
    }
    return done_;
}

void HintSearch::Take(const SolverResult& result) {
    // Already won has no next move; the cube is being left anyway.
    if (!result.solved || result.moves.empty()) {
        hint_.bounded = result.bounded;
        return;
    }
    hint_.move = result.moves.front();
    hint_.par = result.par;
    // Counts the leading undos only: Undo, Undo, Roll gives 2, with Undo as the move.
    while (static_cast<std::size_t>(hint_.undos) < result.moves.size() &&
           result.moves[static_cast<std::size_t>(hint_.undos)].kind == SolverMove::Kind::Undo) {
        ++hint_.undos;
    }
}

const Hint& HintSearch::Result() const {
    if (!done_) {
        throw std::logic_error("HintSearch::Result asked for before the search has finished");
    }
    return hint_;
}

}  // namespace rollover
