/*
 * Asks the active cube afresh on each call; without one, there is nothing to restart.
 */
#include "UI/RestartButton.h"

#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"

namespace rollover {

bool RestartButton::Available() const {
    const Cube* active = CubeManager::Get().ActiveCube();
    return active && active->CanRestart();
}

}  // namespace rollover
