#pragma once

#include "Puzzle/Tile.h"

namespace rollover {

// Gone the moment the player leaves it, fading out; back when that leaving is undone.
class VanishTile : public Tile {
public:
    void OnPlayerLeave() override;
    void OnPlayerLeaveUndo() override;

private:
    void Fade(float from, float to);
};

}  // namespace rollover
