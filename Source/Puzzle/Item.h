#pragma once

#include "Puzzle/CubeEntity.h"

namespace rollover {

// Something standing on a field above its tile, taken by the player's entering the field.
class Item : public CubeEntity {
public:
    virtual void OnPlayerEnter() = 0;
    virtual void OnPlayerEnterUndo() = 0;

    bool AbleToFloat() const override { return true; }
};

}  // namespace rollover
