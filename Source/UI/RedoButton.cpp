/*
 * Asks the active cube afresh on each call; without one, redo is unavailable.
 */
#include "UI/RedoButton.h"

#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"

namespace rollover {

bool RedoButton::Available() const {
    const Cube* active = CubeManager::Get().ActiveCube();
    return active && active->CanRedo();
}

}  // namespace rollover
