#pragma once

#include "Engine/Core/Event.h"
#include "Puzzle/CubeEntity.h"

namespace rollover {

// The floor of a field. The player can stand only where the field's active tile exists; each
// kind reacts to the player through its hooks, and every hook has an undo twin.
class Tile : public CubeEntity {
public:
    // Authored: the user can drag the tile to free neighbouring fields.
    bool movable = false;

    bool Exists() const { return exists_; }
    void SetExists(bool exists) {
        if (exists_ != exists) {
            exists_ = exists;
            OnExistsChanged.Raise(exists);
        }
    }
    // Raised when the tile vanishes or comes back.
    engine::Event<bool> OnExistsChanged;

    virtual void OnPlayerEnter() {}
    virtual void OnPlayerLeave() {}
    virtual void OnPlayerEnterUndo() {}
    virtual void OnPlayerLeaveUndo() {}

    bool AbleToFloat() const override { return true; }

private:
    bool exists_ = true;
};

}  // namespace rollover
