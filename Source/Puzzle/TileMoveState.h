#pragma once

#include <memory>

#include "Engine/Core/Ref.h"

namespace rollover {

class CubeField;
class Tile;
class TileMove;

// The tile drag in progress, kept by the input hub for its whole life and overwritten by each
// new drag. Fields and tile are held as Refs: they work with the types only declared here, and
// a field or tile destroyed mid-drag (the cube replaced) reads as none instead of dangling.
class TileMoveState {
public:
    bool IsMoving() const { return isMoving_; }
    void SetIsMoving(bool value) { isMoving_ = value; }

    CubeField* StartField() const { return startField_.Get(); }
    void SetStartField(engine::Ref<CubeField> field) { startField_ = field; }

    CubeField* CurrentField() const { return currentField_.Get(); }
    void SetCurrentField(engine::Ref<CubeField> field) { currentField_ = field; }

    rollover::Tile* Tile() const { return tile_.Get(); }
    void SetTile(engine::Ref<rollover::Tile> tile) { tile_ = tile; }

    // A move from the drag's start field to the field it stands on now. Instantiated where a
    // move is recorded, which sees the whole TileMove.
    template <class MoveT = TileMove>
    std::unique_ptr<MoveT> CreateMove() const {
        auto move = std::make_unique<MoveT>();
        move->SetStartField(StartField());
        move->SetEndField(CurrentField());
        return move;
    }

private:
    bool isMoving_ = false;
    engine::Ref<CubeField> startField_;
    engine::Ref<CubeField> currentField_;
    engine::Ref<rollover::Tile> tile_;
};

}  // namespace rollover
