#pragma once

#include <cstddef>
#include <vector>

#include "Puzzle/Model/PuzzleState.h"

namespace rollover {

class Cube;
class PuzzleModel;

// The model's states of a cube's play, found by replaying its history on the model of its
// layout: the state now first, then each state one more undo would lead to, up to `maxUndos`
// undos. The irreversible fragments the cube has taken stay taken in all of them, as they do
// in the game; undoing a restart brings its moves back, as it does in the game.
std::vector<PuzzleState> ReplayedStates(const PuzzleModel& model, const Cube& cube,
                                        std::size_t maxUndos);

}  // namespace rollover
