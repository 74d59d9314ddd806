#pragma once

#include "Engine/Core/Ref.h"
#include "Puzzle/Move.h"

namespace rollover {

class CubeField;

// A finished drag of a movable tile: where it started and where it was dropped, which may be
// the same field.
class TileMove : public Move {
public:
    CubeField* StartField() const { return startField_.Get(); }
    void SetStartField(engine::Ref<CubeField> field) { startField_ = field; }

    CubeField* EndField() const { return endField_.Get(); }
    void SetEndField(engine::Ref<CubeField> field) { endField_ = field; }

private:
    engine::Ref<CubeField> startField_;
    engine::Ref<CubeField> endField_;
};

}  // namespace rollover
