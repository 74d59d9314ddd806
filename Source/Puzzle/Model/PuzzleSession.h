#pragma once

#include <vector>

#include "Engine/Math/Int3.h"
#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

// A cube being played in the model: the current state and the history of rolls, undone last
// first. Each roll keeps the state it started from, so an undo returns to it (apart from the
// irreversible fragments taken since, which stay taken).
class PuzzleSession {
public:
    // The model must outlive the session.
    explicit PuzzleSession(const PuzzleModel& model);

    const PuzzleState& Current() const { return history_.back(); }
    bool CanUndo() const { return history_.size() > 1; }
    bool Won() const { return won_; }
    size_t MoveCount() const { return history_.size() - 1; }

    // Rolls the player; an Invalid roll changes nothing and is not recorded.
    RollOutcome Roll(const engine::Int3& shift);
    // Undoes the latest roll. Requires CanUndo().
    UndoOutcome Undo();

private:
    const PuzzleModel& model_;
    std::vector<PuzzleState> history_;
    bool won_ = false;
};

}  // namespace rollover
