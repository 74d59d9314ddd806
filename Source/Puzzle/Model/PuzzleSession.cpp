#include "Puzzle/Model/PuzzleSession.h"

#include <stdexcept>

namespace rollover {

PuzzleSession::PuzzleSession(const PuzzleModel& model) : model_(model) {
    history_.push_back(model.InitialState());
}

RollOutcome PuzzleSession::Roll(const engine::Int3& shift) {
    RollOutcome outcome = model_.Apply(Current(), shift);
    if (outcome.result != RollResult::Invalid) {
        history_.push_back(outcome.state);
        won_ = won_ || outcome.result == RollResult::Won;
    }
    return outcome;
}

UndoOutcome PuzzleSession::Undo() {
    if (!CanUndo()) {
        throw std::logic_error("nothing to undo");
    }
    UndoOutcome outcome = model_.UndoRoll(history_[history_.size() - 2], history_.back());
    history_.pop_back();
    history_.back() = outcome.state;
    won_ = won_ || outcome.won;
    return outcome;
}

}  // namespace rollover
