/*
 * Keeps the player going: entering the tile starts another move in its last direction, animated as
 * a slide.
 */
#include "Puzzle/SlipperyTile.h"

#include "Puzzle/Cube.h"
#include "Puzzle/Player.h"

namespace rollover {

void SlipperyTile::OnPlayerEnter() {
    if (Cube* owner = cube.Get(); owner && owner->Player()) {
        rollover::Player& player = *owner->Player();
        player.Move(player.LastDirection(), PlayerAnimationType::SLIDE);
    }
}

}  // namespace rollover
