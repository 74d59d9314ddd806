/*
 * Asks the active cube afresh on each call; without one, undo is unavailable.
 */
#include "UI/UndoButton.h"

#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"

namespace rollover {

bool UndoButton::Available() const {
    const Cube* active = CubeManager::Get().ActiveCube();
    return active && active->CanUndo();
}

}  // namespace rollover
