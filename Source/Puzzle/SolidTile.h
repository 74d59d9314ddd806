#pragma once

#include "Puzzle/Tile.h"

namespace rollover {

// A plain floor: the player stops on it.
class SolidTile : public Tile {};

}  // namespace rollover
