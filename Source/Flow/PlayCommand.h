#pragma once

#include "Flow/CubeManager.h"
#include "Flow/PlayInputGate.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {

// Runs `command(InputEvents&, const Cube&)` only where a move could be made now: while play input
// is live, with an active cube that is not rewinding, and neither a player animation nor a drag
// running. Returns whether it ran. The keys and the HUD's controls go through it alike.
template <class Command>
bool WhenPlayable(Command command) {
    const CubeManager* cubes = CubeManager::TryGet();
    const PlayerEvents* player = PlayerEvents::TryGet();
    InputEvents* input = InputEvents::TryGet();
    if (!PlayInputGate::IsLive() || !cubes || !player || !input) {
        return false;
    }
    const Cube* cube = cubes->ActiveCube();
    if (!cube || cube->Rewinding() || player->InAnimation() || input->TileMoveState().IsMoving()) {
        return false;
    }
    command(*input, *cube);
    return true;
}

}  // namespace rollover
