/*
 * Looks for the next move by solving the states of an undo chain in order, until one can be won or
 * the chain ends. Advance keeps the current solver run between calls, and Take folds a finished
 * run into the hint that Result hands out once the search is done.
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
    : model_(model), chain_(std::move(undoChain)), options_(options), done_(chain_.empty()) {}

bool HintSearch::Advance(std::size_t work) {
    do {
        if (done_) {
            return true;
        }
        if (!run_) {
            run_.emplace(model_, chain_[undos_], options_);
        }
        if (!run_->Advance(work)) {
            return false;
        }
        // Take comes first, so undos_ still indexes the winnable state when it succeeds. With
        // three states and only the last winnable, undos_ goes 0, 1, 2 and the hint says 2.
        done_ = Take(run_->Result()) || ++undos_ == chain_.size();
        run_.reset();
        // With a limit, the next search starts in the next slice.
    } while (work == SolverRun::kUnlimited);
    return done_;
}

bool HintSearch::Take(const SolverResult& result) {
    hint_.bounded = hint_.bounded || result.bounded;
    if (!result.solved) {
        return false;
    }
    if (undos_ == 0) {
        // Already won has no next move; the cube is being left anyway.
        if (!result.moves.empty()) {
            hint_.move = result.moves.front();
            hint_.par = result.par;
        }
    } else {
        hint_.undos = static_cast<int>(undos_);
    }
    return true;
}

const Hint& HintSearch::Result() const {
    if (!done_) {
        throw std::logic_error("HintSearch::Result asked for before the search has finished");
    }
    return hint_;
}

}  // namespace rollover
