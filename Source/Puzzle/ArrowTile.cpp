/*
 * Turns the tile's rotated left axis into a whole grid step, rounding off float error, and slides
 * its cube's player along that step.
 */
#include "Puzzle/ArrowTile.h"

#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Transform.h"
#include "Puzzle/Cube.h"
#include "Puzzle/Player.h"

namespace rollover {

void ArrowTile::OnPlayerEnter() {
    const engine::Int3 direction =
        engine::Int3::Round(transform().rotation() * engine::Float3::Left());
    if (Cube* owner = cube.Get(); owner && owner->Player()) {
        owner->Player()->Move(direction, PlayerAnimationType::SLIDE);
    }
}

}  // namespace rollover
