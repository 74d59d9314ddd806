/*
 * Maps the flat drawing of a face onto the cube. FrameOf holds the one table of directions and
 * angles per face, and positions follow from it by vector arithmetic, so its four entries for a
 * face must agree with each other.
 */
#include "Puzzle/Layout/CubeNet.h"

#include <array>
#include <cmath>

#include "Engine/Math/Rotation.h"

namespace rollover {

namespace {

// Indexed by the value of CubeFace in both directions, so the order must match the enum.
constexpr std::array<std::string_view, 6> kFaceNames = {"top",  "bottom", "front",
                                                        "back", "left",   "right"};

}  // namespace

FaceFrame FrameOf(CubeFace face) {
    switch (face) {
        case CubeFace::Top:
            return {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 0}};
        case CubeFace::Bottom:
            return {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 180}};
        case CubeFace::Front:
            return {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {270, 0, 0}};
        case CubeFace::Back:
            return {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {270, 180, 0}};
        case CubeFace::Left:
            return {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {270, 90, 0}};
        case CubeFace::Right:
            return {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {270, 270, 0}};
    }
    return {};
}

engine::Int3 FieldPosition(CubeFace face, int size, int row, int column) {
    // The face's centre lies at level L along its normal; the drawing's top-left field is h
    // steps against right and against down from the centre.
    const int h = (size - 1) / 2;
    // Row 0, column 2 of the front face at size 3 has h = 1: (0, 0, -2) + (1, 0, 0) + (0, 1, 0) =
    // (1, 1, -2).
    const FaceFrame frame = FrameOf(face);
    return frame.normal * (h + 1) + frame.right * (column - h) + frame.down * (row - h);
}

std::string_view FaceName(CubeFace face) {
    return kFaceNames.at(static_cast<size_t>(face));
}

std::optional<CubeFace> FaceFromName(std::string_view name) {
    for (size_t i = 0; i < kFaceNames.size(); ++i) {
        if (kFaceNames[i] == name) {
            return static_cast<CubeFace>(i);
        }
    }
    return std::nullopt;
}

float ArrowYaw(const engine::Float3& fieldRotation, const engine::Int3& arrow) {
    // In the field's own frame Euler(0, yaw, 0) * (-1, 0, 0) = (-cos yaw, 0, sin yaw).
    const engine::Int3 local =
        engine::Int3::Round(engine::Rotation::Euler(fieldRotation).Inverse() * arrow.ToFloat3());
    // Rounding has removed the float error of the rotation, so exact comparison works. '^' on the
    // top face points along (0, 0, 1), which is local z = 1 and so yaw 90. What matches no test,
    // local x = -1 included, gets 0.
    if (local.x == 1) {
        return 180;
    }
    if (local.z == 1) {
        return 90;
    }
    if (local.z == -1) {
        return 270;
    }
    return 0;
}

}  // namespace rollover
