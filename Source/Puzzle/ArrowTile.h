#pragma once

#include "Puzzle/Tile.h"

namespace rollover {

// Pushes the player on, one sliding step along the tile's local -x axis. Authored with its
// local up along the face normal, so that the push stays in the face.
class ArrowTile : public Tile {
public:
    void OnPlayerEnter() override;
};

}  // namespace rollover
