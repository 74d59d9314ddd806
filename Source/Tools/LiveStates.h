#pragma once

#include <cstddef>

#include "Puzzle/Model/FieldSet.h"

namespace rollover {

class PuzzleModel;

// What a player can meet on a cube: every state reached alive from the start by the rolls the
// arrows offer, drags, and undos as the game makes them. An undo gives everything back except
// irreversible fragments, so going some way and undoing all of it returns to a state with the
// irreversible fragments that way took; no other undo leads anywhere new. A state is dead when
// no win is left ahead of it, undos of the moves made from it included.
struct LiveStates {
    std::size_t states = 0;  // alive, with the fragments taken
    std::size_t dead = 0;
    // The same states without the fragments taken: where the player, the movable tiles and the
    // vanished tiles stand.
    std::size_t boardPositions = 0;
    bool bounded = false;  // the walk stopped at its bound: the counts are of the part walked
    // Every field the player stands on in a state walked, or passes over on a roll from one
    // (the rolls that win or slide for ever too). A tile on no such field is never met: the
    // rules look at a tile's kind only when the player enters or leaves it.
    FieldSet metFields;

    double DeadShare() const {
        return states == 0 ? 0.0 : static_cast<double>(dead) / static_cast<double>(states);
    }
};

// Walks at most about `bound` states.
LiveStates CountLiveStates(const PuzzleModel& model, std::size_t bound);

}  // namespace rollover
