/*
 * Plays a cube move by move on a stack of states: a roll or a drag asks the model for the next
 * state and pushes it, and an undo pops the top entry and rewrites the one beneath. That rewrite
 * is what hands kept fragments down the stack, one entry per undo.
 */
#include "Puzzle/Model/PuzzleSession.h"

#include <stdexcept>

namespace rollover {

PuzzleSession::PuzzleSession(const PuzzleModel& model) : model_(model) {
    history_.push_back({model.InitialState(), false});
}

RollOutcome PuzzleSession::Roll(const engine::Int3& shift) {
    RollOutcome outcome = model_.Apply(Current(), shift);
    if (outcome.result != RollResult::Invalid) {
        history_.push_back({outcome.state, false});
        // Sticks once set: undoing the winning roll does not clear it.
        won_ = won_ || outcome.result == RollResult::Won;
    }
    return outcome;
}

DragOutcome PuzzleSession::Drag(std::span<const int> path) {
    DragOutcome outcome = model_.Drag(Current(), path);
    if (outcome.started) {
        history_.push_back({outcome.state, true});
    }
    return outcome;
}

UndoOutcome PuzzleSession::Undo() {
    if (!CanUndo()) {
        throw std::logic_error("nothing to undo");
    }
    // Copied before the pop destroys it. From the pop on, Current() is the state the move started
    // from, which both branches below rely on.
    const Entry latest = history_.back();
    history_.pop_back();
    if (latest.dragged) {
        // The tile jumps back and nothing else changes: irreversible fragments taken since the
        // drag stay taken. Nothing is won by it.
        PuzzleState undone = latest.state;
        undone.movableTiles = Current().movableTiles;
        history_.back().state = undone;
        return {std::move(undone), false};
    }
    UndoOutcome outcome = model_.UndoRoll(Current(), latest.state);
    history_.back().state = outcome.state;
    won_ = won_ || outcome.won;
    return outcome;
}

std::vector<PuzzleState> PuzzleSession::UndoChain() const {
    // Every undo keeps the irreversible fragments taken by now.
    const FieldSet kept = Current().taken & model_.IrreversibleFragments();
    std::vector<PuzzleState> chain;
    chain.reserve(history_.size());
    // Only the copies gain the kept fragments; the history itself stays as it is.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        chain.push_back(it->state);
        chain.back().taken = chain.back().taken | kept;
    }
    return chain;
}

}  // namespace rollover
