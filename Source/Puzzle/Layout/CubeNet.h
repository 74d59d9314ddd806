#pragma once

#include <optional>
#include <string_view>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// Where the drawing of a face in the cube file lies on the cube: the net folded around the
// front face, top above it, bottom below, left and right beside it and back right of right.
struct FaceFrame {
    engine::Int3 normal;      // outward normal
    engine::Int3 right;       // world direction of the drawing's right
    engine::Int3 down;        // world direction of the drawing's down
    engine::Float3 rotation;  // the fields' authored Euler angles
};

FaceFrame FrameOf(CubeFace face);

// Grid position of the field in `row` and `column` of `face` on a cube with faces of
// size x size fields.
engine::Int3 FieldPosition(CubeFace face, int size, int row, int column);

std::string_view FaceName(CubeFace face);
std::optional<CubeFace> FaceFromName(std::string_view name);

// The turn about the field's up axis that makes an arrow tile's local -x point along the world
// direction `arrow` (which lies in the face): 0, 90, 180 or 270 degrees.
float ArrowYaw(const engine::Float3& fieldRotation, const engine::Int3& arrow);

}  // namespace rollover
