/*
 * Forwards each user command and drag phase to the listeners of the matching event, changing state
 * only when a tile drag ends.
 */
#include "Puzzle/InputEvents.h"

namespace rollover {

void InputEvents::RollMove(engine::Int3 shift) {
    OnRollMove.Raise(shift);
}

void InputEvents::ArrowPlaneCube() {
    OnArrowPlaneCube.Raise();
}

void InputEvents::Undo() {
    OnUndo.Raise();
}

void InputEvents::Redo() {
    OnRedo.Raise();
}

void InputEvents::Restart() {
    OnRestart.Raise();
}

void InputEvents::MoveEnd() {
    OnMoveEnd.Raise();
}

void InputEvents::PreviousPage() {
    OnPreviousPage.Raise();
}

void InputEvents::NextPage() {
    OnNextPage.Raise();
}

void InputEvents::TileMoveStep() {
    OnTileMoveStep.Raise();
}

void InputEvents::TileMoveEnd() {
    // Cleared before the raise, so listeners of the end already see the drag as over.
    tileMoveState_.SetIsMoving(false);
    OnTileMoveEnd.Raise();
}

}  // namespace rollover
