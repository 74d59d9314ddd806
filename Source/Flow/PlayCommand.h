#pragma once

#include "Flow/CubeManager.h"
#include "Flow/PlayInputGate.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {

// Whether a move on the cube is under way: a roll or an undo's playback, a drag, a rewind.
inline bool MoveUnderWay(const Cube& cube) {
    const PlayerEvents* player = PlayerEvents::TryGet();
    const InputEvents* input = InputEvents::TryGet();
    return cube.Rewinding() || (player && player->InAnimation()) ||
           (input && input->TileMoveState().IsMoving());
}

// Runs `command(InputEvents&, const Cube&)` only where a move could be made now: while play input
// is live, with an active cube that is not rewinding, and neither a player animation nor a drag
// running. Returns whether it ran. The keys and the HUD's controls go through it alike.
template <class Command>
bool WhenPlayable(Command command) {
    const CubeManager* cubes = CubeManager::TryGet();
    InputEvents* input = InputEvents::TryGet();
    if (!PlayInputGate::IsLive() || !cubes || !PlayerEvents::TryGet() || !input) {
        return false;
    }
    const Cube* cube = cubes->ActiveCube();
    if (!cube || MoveUnderWay(*cube)) {
        return false;
    }
    command(*input, *cube);
    return true;
}

// Whether a move could be made now: what every way out of play asks too, so that no move
// started in play ends under another screen.
inline bool BetweenMoves() {
    return WhenPlayable([](InputEvents& /*events*/, const Cube& /*cube*/) {});
}

// Whether play input is live and the player slides round a loop for ever: the one move that
// an undo may take back while it is under way, since nothing else ever ends it.
inline bool InEndlessSlide() {
    const CubeManager* cubes = CubeManager::TryGet();
    const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    const Player* player = cube ? cube->Player() : nullptr;
    return PlayInputGate::IsLive() && player && player->InEndlessSlide();
}

// Runs `command(InputEvents&, const Cube&)` where an undo may be made now: between moves
// (WhenPlayable), or during an endless slide. Returns whether it ran.
template <class Command>
bool WhenUndoable(Command command) {
    if (WhenPlayable(command)) {
        return true;
    }
    InputEvents* input = InputEvents::TryGet();
    const Cube* cube = CubeManager::Get().ActiveCube();
    if (!InEndlessSlide() || !input || !cube) {
        return false;
    }
    command(*input, *cube);
    return true;
}

}  // namespace rollover
