#pragma once

#include "Puzzle/Tile.h"

namespace rollover {

// Lets the player slide on in the direction it came from.
class SlipperyTile : public Tile {
public:
    void OnPlayerEnter() override;
};

}  // namespace rollover
