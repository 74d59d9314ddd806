#pragma once

#include <span>
#include <vector>

#include "Engine/Math/Int3.h"
#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

// A cube being played in the model: the current state and the history of rolls and drags,
// undone last first. Each move keeps the state it started from, so an undo returns to it
// (apart from the irreversible fragments a roll took, which stay taken).
class PuzzleSession {
public:
    // The model must outlive the session.
    explicit PuzzleSession(const PuzzleModel& model);

    const PuzzleState& Current() const { return history_.back().state; }
    bool CanUndo() const { return history_.size() > 1; }
    bool Won() const { return won_; }
    size_t MoveCount() const { return history_.size() - 1; }

    // Rolls the player; an Invalid roll changes nothing and is not recorded.
    RollOutcome Roll(const engine::Int3& shift);
    // Drags a movable tile along the path of fields; a drag that never started is not
    // recorded, every other is, also one that ends where it started.
    DragOutcome Drag(std::span<const int> path);
    // Undoes the latest move. Requires CanUndo().
    UndoOutcome Undo();

    // The state now, then each state a further undo would lead to, nearest first: what a hint
    // is asked on.
    std::vector<PuzzleState> UndoChain() const;

private:
    struct Entry {
        PuzzleState state;
        bool dragged = false;  // reached by a drag, whose undo only puts the tile back
    };

    const PuzzleModel& model_;
    std::vector<Entry> history_;
    bool won_ = false;
};

}  // namespace rollover
